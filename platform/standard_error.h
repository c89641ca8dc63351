// Lines on standard error: the reason behind a console message whose own
// words the program keeps as they are ("Sort for NAV failed.", the
// run-time error report), for the person or script that reads both. They
// never change the console's bytes.
#pragma once

#include <string_view>

namespace platform {

// Moves the console's pending output first (a failure is a run-time
// error), so that on one terminal the line comes after what the console
// said; then writes "orvane: ", text and "\n" on standard error in one
// request, on a terminal every byte outside printable ASCII as '?'. A
// failure to write it is ignored: it only adds to the console.
void standard_error_line(std::string_view text);

}  // namespace platform
