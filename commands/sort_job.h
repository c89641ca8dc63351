// SortJob: what the running sort is for, the one record its steps
// (input_phase, build_key, output_phase and the merge within it) read to
// know their job, the sort fields of S and L among it. The command that
// runs a sort fills sort_job just before sort_run; nothing else changes it.
#pragma once

#include <array>

#include "commands/field_letters.h"

enum class SortKind : char {
  kList,         // L: the items listed in key order, no file written
  kSort,         // S: the items written to output_name, listed, indexed on request
  kUpdateFirst,  // U's first sort: the update's items written to the temporary output_name
  kUpdateMerge,  // U's second sort: the master's items merged with the sorted update into
                 // output_name
};

struct SortJob {
  SortKind kind = SortKind::kList;  // which command's sort, and which of U's two
  const char* output_name = "";     // the data file output_phase creates; unused by kList
  bool with_index = false;          // every record written goes to the open index too
  // S and L: the sort field letters by slot (sort_fields.h), which
  // build_key reads; spaces for U, whose keys do not read them.
  std::array<char, kFieldSlots> fields = {' ', ' ', ' ', ' ', ' '};

  bool operator==(const SortJob&) const = default;
};

extern SortJob sort_job;

// True when the kind's keys are made of the chosen sort fields (L and S);
// U's sorts key by ident and type.
constexpr bool keyed_by_fields(SortKind kind) {
  return kind == SortKind::kList || kind == SortKind::kSort;
}
