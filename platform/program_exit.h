// The one normal way out of the program.
#pragma once

namespace platform {

// Flushes the console and the printer (a failure is a run-time error),
// restores the terminal and ends the program with status.
[[noreturn]] void program_exit(int status);

}  // namespace platform
