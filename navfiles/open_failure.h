// The console line of an input file that does not open, written by the two
// readers when their open fails and by a command that finds its input
// missing. Beneath the streams: it reads no stream state.
#pragma once

#include "records/counted_string.h"

// The words the line begins with, before the name, named by the reader
// that opens the file: the sort input's (and a missing master's under U),
// and the record reader's (the sorted update of U, the master of I and E),
// whose words were first its only input's.
inline constexpr char kSortInputLinePrefix[] = "File ";
inline constexpr char kReaderLinePrefix[] = "Update File ";

// Writes prefix, the name, "  not found" and a line end to the console: the
// line of an input file that is not there.
void write_not_found(const char* prefix, const FileName& name);

// The line of an input that the open refused with err (file_open_read):
// write_not_found when there is no file to read, else prefix, the name,
// "  cannot be read: ", the system's words for err and a line end.
void write_open_failure(const char* prefix, const FileName& name, int err);
