// The one normal way out of the program.
#pragma once

namespace platform {

// Flushes the console and the printer (a failure is a run-time error),
// restores the terminal and ends the program with status.
[[noreturn]] void program_exit(int status);

// The way out of a program that is failing (run-time error, Ctrl-Break):
// moves pending console and printer output without checking, writes the
// fault count of the test build, restores the terminal, ends with status.
[[noreturn]] void program_end_at_once(int status);

}  // namespace platform
