// What the program's sort can take of a data file: S, L and U sort its
// records as items, one per facility code, and at most 32,767 of them
// (records/blocks.h); E and I read records one by one and take any number.
// The commands that make or look at a whole file (load, import, delta,
// check, stats) say so when a file is beyond it, in one line on standard
// error that leaves their status as it was.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace navtool {

// "NAME holds 47,834 sort items, more than the 32,767 that S, L and U sort:
// extract a part with E and sort that, or import a part (--country, --box)".
std::string beyond_sort_message(std::string_view name, std::uint64_t items);

// Warns with beyond_sort_message when items are more than the sort takes.
void note_sort_capacity(std::string_view name, std::uint64_t items);

}  // namespace navtool
