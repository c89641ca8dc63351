/*
 * Points the global stderr and stdout at filter streams, so later writes through those names are
 * filtered with no change to the callers.
 */
#include "navtool/run/terminal_text.h"

#include <cstdio>

#include "navtool/run/tool_exit.h"
#include "platform/standard_streams.h"

namespace navtool {

void guard_terminal_output() {
  // Standard error first: a failure to guard standard output is told there.
  if (platform::standard_error_is_terminal()) {
    std::FILE* printable = nullptr;
    if (platform::printable_standard_error(printable) == 0) {
      std::setvbuf(printable, nullptr, _IOLBF, BUFSIZ);
      stderr = printable;
    }
  }
  if (!platform::standard_output_is_terminal()) return;
  std::FILE* printable = nullptr;
  if (const int err = platform::printable_standard_output(printable))
    fail_system("standard output", "cannot write", err);
  // Set before the first write, as setvbuf requires; each line then shows as it ends.
  std::setvbuf(printable, nullptr, _IOLBF, BUFSIZ);
  stdout = printable;
}

}  // namespace navtool
