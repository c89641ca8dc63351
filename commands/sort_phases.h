// The three sort steps of the L, S and U commands (kCommandSortSteps, the
// steps they hand to sort_run), which learn their job from sort_job alone:
//   input_phase   reads the whole sort input, one item per record and
//                 facility type, skipping the slots sort_input_skips_slot
//                 tells (0 or a space first),
//                 writes the count line and closes the sort input;
//   item_less     compares the keys as unsigned bytes, a prefix first;
//   output_phase  kSort: writes, lists and (with_index) indexes the items
//                 into output_name; kList: lists them; kUpdateFirst: writes
//                 and lists them into the temporary output_name;
//                 kUpdateMerge: the merge into output_name.
// The output file is created only by output_phase, after the input has been
// read whole and closed, so the master file may also be the output. When
// the sort fails the output is dropped, and the earlier file of its name
// stays as it was.
#pragma once

#include <cstdint>

#include "commands/sort_item.h"
#include "sort/sort_steps.h"

// What the last input_phase read and offered the engine, counted on past
// the engine's limit: a failed sort's reason tells how far over it was.
struct SortInputCounts {
  std::int64_t records_read = 0;  // records of the sort input
  std::int64_t items_put = 0;     // items offered, one per facility code

  bool operator==(const SortInputCounts&) const = default;
};
extern SortInputCounts sort_input_counts;

void input_phase();
bool item_less(const std::uint8_t* first, const std::uint8_t* second);
void output_phase();

// The three above, as sort_run takes them; the quicksort compares by
// item_less with the pivot's key words worked out once a partition.
extern const SortSteps kCommandSortSteps;

// The two comparisons as the quicksort makes them against pivot, a
// partition's pivot copy: item_less(item, pivot) and item_less(pivot, item).
bool before_pivot(const std::uint8_t* item, const std::uint8_t* pivot);
bool after_pivot(const std::uint8_t* pivot, const std::uint8_t* item);

// Takes the record of the next item in sorted order into rec, from the
// item where it lies (sort_next). False, with nothing taken, when the
// items are all delivered or the engine failed to deliver one.
// REQUIRES: called from output_phase.
bool take_next_record(NavaidRecord& rec);
