// The one normal way out of the program.
#pragma once

#include <cstddef>

#include "platform/scratch_files.h"

namespace platform {

// Flushes the console and the printer (a failure is a run-time error),
// restores the terminal and ends the program with status.
[[noreturn]] void program_exit(int status);

// Names a scratch file (scratch_files.h: the sort's work file, a
// replacement being written) that either way out removes while it stays
// named, so that a run-time error, a Ctrl-Break or a termination signal
// leaves none behind. The name is copied: the caller's text may change or
// go. Naming a name again names it once; keep_on_exit forgets the name,
// whichever text holds it. More than kExitScratchFiles names at once is
// run-time error EMFILE; a name longer than kExitScratchNameMax (the
// program's names are short) run-time error ENAMETOOLONG.
constexpr std::size_t kExitScratchFiles = kScratchFiles;
constexpr std::size_t kExitScratchNameMax = 255;
void remove_on_exit(const char* name);
void keep_on_exit(const char* name);

// The way out of a program that is failing (run-time error, Ctrl-Break):
// removes the scratch files, moves pending console and printer output
// without checking, writes the fault count of the test build, restores the
// terminal, ends with status.
[[noreturn]] void program_end_at_once(int status);

}  // namespace platform
