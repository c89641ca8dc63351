// Standard input, output and error as the system has them, for both
// programs: whether output or error goes to a terminal, which acts on
// control bytes, the file output goes into when it is appended to one, and
// streams that show a terminal only printable text.
#pragma once

#include <cstdio>

#include "platform/files.h"

namespace platform {

// True when standard output is a terminal (a dumb one too).
bool standard_output_is_terminal();

// The file standard output writes into when it is a regular file (a run
// with its output appended to a file); exists false otherwise.
FileIdentity standard_output_file();

// Opens a stream that writes to standard output every byte outside
// printable ASCII (but the line feed and the tab) as '?', the rest as it
// is, all of it before a write returns: 0 and stream set, or the errno.
int printable_standard_output(std::FILE*& stream);

// True when standard error is a terminal.
bool standard_error_is_terminal();

// As printable_standard_output, for standard error.
int printable_standard_error(std::FILE*& stream);

// Makes text as the printable streams show it: every byte outside
// printable ASCII (but the line feed and the tab) becomes '?'.
void make_printable(char* text, std::size_t n);

}  // namespace platform
