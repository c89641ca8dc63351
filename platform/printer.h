// The printer device "LPT1": a file named LPT1 in the current directory, or
// the file named by ORVANE_PRINTER, or, when that value begins with "|", a
// command that receives the printout on its standard input. Opened for
// appending at the first printed character and closed at the end of the
// command that printed, so each command's printout is one print job.
#pragma once

#include <string_view>

#include "platform/files.h"

namespace platform {

// The printer's name: ORVANE_PRINTER when set and not empty, else "LPT1".
const char* printer_name();

// Where the printer file writes (file_place; nothing for a print command),
// so a command can refuse to read the file it prints to, or to write it.
FilePlace printer_place();

// Sends text to the printer (buffered). Opening it fails: run-time error
// 152; a failed write: run-time error 160.
void printer_write(std::string_view text);

// Moves pending printout to the device; a failure is run-time error 160.
void printer_flush();

// Flushes and closes the printer if it was opened (after every command and
// at the end), waiting for a print command to finish; a failure, also a
// print command that ends non-zero, is run-time error 160. The next printed
// character opens it again.
void printer_close();

// Moves pending printout as far as it goes, ignoring failures (the program
// is already ending).
void printer_flush_unchecked();

}  // namespace platform
