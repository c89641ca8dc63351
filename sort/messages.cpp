// The console wording of the engine's result codes.
#include <string_view>

#include "platform/console.h"
#include "sort/sort_engine.h"
#include "sort/sort_state.h"

namespace {

static_assert(kMaxSortItems == 32767, "the code-9 message names the limit");

std::string_view message_of(std::int16_t code) {
  switch (code) {
    case kSortOk: return "Sort Completed";
    case kSortNoMemory: return "Sort Error: Insufficient Memory";
    case kSortBadItemSize: return "Sort Error: Illegal item length";
    case kSortTooManyItems: return "Sort Error: can only sort 32767 records";
    case kSortWriteFailed: return "Sort Error: Disk Full or I/O error";
    case kSortReadFailed: return "Sort Error: Disk Error during Read";
    case kSortCreateFailed: return "Sort Error: Invalid Path Name or Directory Full";
    default: return {};
  }
}

}  // namespace

void report_sort_result(std::int16_t code) {
  platform::console_line_end();
  const std::string_view message = message_of(code);
  if (message.empty()) return;
  platform::console_write(message);
  platform::console_line_end();
}
