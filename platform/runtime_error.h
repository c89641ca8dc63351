// The run-time error report: "Runtime error NNN at SSSS:OOOO." on a line of
// its own, then the program ends with exit status NNN. The location is
// derived from the failing call site, so it is the same on every run.
#pragma once

namespace platform {

constexpr int kErrorShortRead = 100;     // a block read returned less than a block
constexpr int kErrorDiskFull = 101;      // a write cut short, ENOSPC, EDQUOT, EFBIG
constexpr int kErrorPrinterOpen = 152;   // the printer cannot be opened or started
constexpr int kErrorPrinterWrite = 160;  // the printer refused output

// Writes the report (a line end first when the cursor is not at the start
// of a line), restores the terminal and ends the program with status code.
// The call site comes from the builtins that both GCC and Clang fill in at
// the caller (the fuzz build's Clang has no std::source_location).
[[noreturn]] void runtime_error(int code, const char* file = __builtin_FILE(),
                                unsigned line = __builtin_LINE());

// The report code for a failed write: 101 for ENOSPC, EDQUOT and EFBIG,
// otherwise err itself.
int write_error_code(int err);

}  // namespace platform
