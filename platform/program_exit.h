// The one normal way out of the program.
#pragma once

#include <cstddef>

namespace platform {

// Flushes the console and the printer (a failure is a run-time error),
// restores the terminal and ends the program with status.
[[noreturn]] void program_exit(int status);

// Names a scratch file (the sort's work file, a replacement being written)
// that either way out removes while it stays named, so that a run-time
// error, a Ctrl-Break or a termination signal leaves none behind. The name
// is copied: the caller's text may change or go. Naming a name again names
// it once; keep_on_exit forgets the name, whichever text holds it. More than
// kExitScratchFiles names at once is run-time error EMFILE, a name longer
// than kExitScratchNameMax run-time error ENAMETOOLONG.
constexpr std::size_t kExitScratchFiles = 6;
constexpr std::size_t kExitScratchNameMax = 255;
void remove_on_exit(const char* name);
void keep_on_exit(const char* name);

// The way out of a program that is failing (run-time error, Ctrl-Break):
// removes the scratch files, moves pending console and printer output
// without checking, writes the fault count of the test build, restores the
// terminal, ends with status.
[[noreturn]] void program_end_at_once(int status);

// The end of a program that a termination signal (any signal whose
// default ends the process, but SIGINT, SIGPIPE and SIGXFSZ) stops, called from its handler once
// the terminal is restored: removes the named scratch files and ends with status 128 + sig. Only
// async-signal-safe calls.
[[noreturn]] void program_end_for_signal(int sig);

// Removes the named scratch files, nothing else: for a fault's handler,
// which then lets the fault end the program as it would have.
// Async-signal-safe.
void remove_scratch_files_for_signal();

}  // namespace platform
