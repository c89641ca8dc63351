/*
 * Words the warning about a data file with more items than the sort takes, and gives it when the
 * count calls for it.
 */
#include "navtool/access/sort_capacity.h"

#include <array>

#include "navtool/run/tool_exit.h"
#include "records/blocks.h"
#include "records/integer_text.h"

namespace navtool {
namespace {

std::string grouped(std::uint64_t n) {
  // The buffer is not read as a terminated string: the length format_grouped returns ends it.
  std::array<char, kIntegerTextMax> text;
  return std::string(text.data(), format_grouped(n, text.data()));
}

}  // namespace

std::string beyond_sort_message(std::string_view name, std::uint64_t items) {
  return std::string(name) + " holds " + grouped(items) + " sort items, more than the " +
         grouped(kSortItemsMax) +
         " that S, L and U sort: extract a part with E and sort that, or import a part "
         "(--country, --box)";
}

void note_sort_capacity(std::string_view name, std::uint64_t items) {
  // Exactly kSortItemsMax items still fit.
  if (items > static_cast<std::uint64_t>(kSortItemsMax)) warn(beyond_sort_message(name, items));
}

}  // namespace navtool
