#include "commands/sort_failure.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "commands/sort_phases.h"
#include "platform/standard_error.h"
#include "records/blocks.h"
#include "records/integer_text.h"
#include "session/program_state.h"
#include "sort/sort_engine.h"
#include "sort/sort_state.h"

static_assert(kSortItemsMax == kMaxSortItems, "the files' limit is the engine's");

namespace {

// What went wrong, after the file's name, for every code but too many items.
std::string_view failure_words(std::int16_t code) {
  switch (code) {
    case kSortNoMemory: return ": too little memory for one page of the sort";
    case kSortWriteFailed:
      return ": writing the work file SOWRK.$$$ failed (disk full or I/O error)";
    case kSortReadFailed: return ": reading the work file SOWRK.$$$ failed";
    case kSortCreateFailed: return ": the work file SOWRK.$$$ cannot be created in this folder";
    default: return ": the sort failed";
  }
}

}  // namespace

void explain_sort_failure(char command, const FileName& sorted) {
  std::array<char, FileName::capacity() + 128> text;
  std::size_t length = 0;
  const auto put = [&](std::string_view part) {
    part.copy(text.data() + length, part.size());
    length += part.size();
  };
  const auto put_number = [&](std::uint64_t n) {
    length += format_grouped(n, text.data() + length);
  };
  put(std::string_view(&command, 1));
  put(": ");
  put(sorted.view());
  if (program_state.sort_result == kSortTooManyItems) {
    put(" holds ");
    put_number(static_cast<std::uint64_t>(sort_input_counts.items_put));
    put(" sort items; the sort takes at most ");
    put_number(kSortItemsMax);
  } else {
    put(failure_words(program_state.sort_result));
  }
  platform::standard_error_line(std::string_view(text.data(), length));
}
