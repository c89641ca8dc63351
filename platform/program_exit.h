// The one normal way out of the program.
#pragma once

namespace platform {

// Flushes the console and the printer (a failure is a run-time error),
// restores the terminal and ends the program with status.
[[noreturn]] void program_exit(int status);

// Names a scratch file (the sort's work file) that either way out removes
// while it stays named, so that a run-time error or a Ctrl-Break in the
// middle of a sort leaves none behind; nullptr forgets it. The name must
// stay valid while it is named.
void remove_on_exit(const char* name);

// The way out of a program that is failing (run-time error, Ctrl-Break):
// moves pending console and printer output without checking, writes the
// fault count of the test build, restores the terminal, ends with status.
[[noreturn]] void program_end_at_once(int status);

}  // namespace platform
