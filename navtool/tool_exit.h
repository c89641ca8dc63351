// The ways out of navtool: status 0 on success, 1 when check finds
// problems, 2 on bad usage, bad input or failed I/O. A failure writes one
// line on standard error; a load in progress first removes its work file.
#pragma once

#include <string_view>

namespace navtool {

constexpr int kExitOk = 0;
constexpr int kExitProblems = 1;
constexpr int kExitBadInput = 2;

// Abandons any data output, writes message and a line end on standard
// error and ends the run with status 2.
[[noreturn]] void fail(std::string_view message);

// fail with "<name>: <what>: <text of the system error err>".
[[noreturn]] void fail_system(std::string_view name, std::string_view what, int err);

// Flushes standard output and returns status; a failed write to standard
// output ends the run as fail does.
int finish(int status);

}  // namespace navtool
