// SortState: the paged sort engine's program-wide state, and the buffers that
// one run of sort_run holds.
//
// Items are numbered 0 .. item_count - 1. Item k lies on page
// k div items_per_page at byte (k mod items_per_page) * item_size; a page is
// page_records 128-byte records, and page p sits in the work file at byte
// p * page_bytes. The tail of a page beyond its last item travels with it.
//
// Slot invariants:
//   - The slots in use (0 .. slot_count - 1) hold pairwise different pages.
//   - Until the work file exists, slot s holds page s. While the input step
//     runs, slots 0 .. slot_count - 2 keep pages 0 .. slot_count - 2 and,
//     once the items have overflowed, the last slot is the window that holds
//     the page being filled (each earlier page was written as the next began).
//   - From the end of the input step on, a page that no slot holds has its
//     current contents in the work file, and a clean slot (slot_dirty false)
//     holds the same bytes as the work file's copy of its page.
//   - slot_dirty means nothing during the input step; every slot in use is
//     marked dirty when it ends.
//   - page_slot[p] is s exactly when slot s (in use) holds page p, and
//     kNoSlot for every page that no slot in use holds.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/files.h"
#include "sort/sort_engine.h"

// Limits of the page buffers: the slot tables hold 11 slots, and a page is
// at most 508 records of 128 bytes (65,024 bytes).
constexpr std::size_t kMaxSlots = 11;
constexpr std::int32_t kMinSlots = 3;
constexpr std::int32_t kWorkRecordBytes = 128;
constexpr std::int32_t kMaxPageRecords = 508;
constexpr std::int32_t kMaxPageBytes = kMaxPageRecords * kWorkRecordBytes;
static_assert(kMaxPageBytes == 65024);

// Most items one run takes (item numbers are 16-bit signed).
constexpr std::int32_t kMaxSortItems = 32767;

// Pages a run can number: with one item a page, one per item number.
constexpr std::size_t kMaxPages = kMaxSortItems;

// page_slot of a page that no slot holds.
constexpr std::uint8_t kNoSlot = 0xFF;

struct SortState {
  std::int16_t item_count = 0;      // items accepted by sort_put in this run, 0 .. 32,767
  std::int16_t items_per_page = 0;  // items on one page, at least 1
  std::uint8_t slot_count = 0;      // page slots in use, 3 .. 11
  std::int16_t page_records = 0;    // 128-byte work-file records per page, 1 .. 508
  std::int16_t fill_page = 0;       // the page sort_put is filling
  std::int16_t fill_pos = 0;        // position on fill_page that the next item takes
  std::array<std::uint8_t*, kMaxSlots> slot_buffer{};  // page buffer of each slot
  std::array<std::int16_t, kMaxSlots> slot_page{};     // page each slot holds
  // The slot's buffer must be written before it takes another page.
  std::array<bool, kMaxSlots> slot_dirty{};
  std::int16_t out_index = 0;  // number of the next item sort_get delivers
  // Where sort_get reads: item out_index's location while out_index is on
  // the page it last brought in, up to that page's last item number
  // out_last (-1 before the first delivery of a run).
  std::uint8_t* out_at = nullptr;
  std::int32_t out_last = -1;
  platform::FileHandle work_file;  // the work file, read and written in whole pages
  bool work_file_open = false;     // this run has created the work file
  std::int16_t sort_error = 0;     // result code of the run so far; 0 while nothing failed
  std::int16_t item_size = 0;      // bytes per item in this run
  // ceil(2^32 / items_per_page): (k * page_reciprocal) >> 32 is k div
  // items_per_page for every 0 <= k <= 32,768, without a division.
  std::uint64_t page_reciprocal = 0;
  // The slot holding each page, or kNoSlot: the inverse of slot_page, changed
  // with it in the same step (hold_page), so a lookup is one load.
  std::array<std::uint8_t, kMaxPages> page_slot{};

  bool operator==(const SortState&) const = default;
};

extern SortState sort_state;

// Held by sort_run for the length of one run; owns no memory between runs.
struct SortRunBuffers {
  std::uint16_t page_bytes = 0;   // page_records * 128, at most 65,024
  std::uint8_t* block = nullptr;  // the run's one mapping: the slot buffers, then pivot_buffer
  std::size_t block_bytes = 0;    // its size: slot_count * page_bytes + item_size
  // A copy of the partition's pivot, item_size bytes (sizes but 75).
  std::uint8_t* pivot_buffer = nullptr;

  bool operator==(const SortRunBuffers&) const = default;
};

extern SortRunBuffers sort_run_buffers;

// Whole pages moved to and from the work file since the start of the last
// run, so tests and benchmarks can see whether and how much a run paged.
struct SortTransfers {
  std::uint32_t pages_written = 0;  // successful write_page transfers
  std::uint32_t pages_read = 0;     // successful read_page transfers

  bool operator==(const SortTransfers&) const = default;
};

extern SortTransfers sort_transfers;
