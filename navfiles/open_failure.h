// The console line of an input file that does not open, written by the two
// readers when their open fails and by a command that finds its input
// missing. Beneath the streams: it reads no stream state.
#pragma once

#include "records/counted_string.h"

// The words the line begins with, before the name: "File " for the sort's
// input and a missing master, "Update File " for a file read record by
// record (the sorted update of U, and the master of I and E too).
inline constexpr char kFileLinePrefix[] = "File ";
inline constexpr char kUpdateFileLinePrefix[] = "Update File ";

// Writes prefix, the name, "  not found" and a line end to the console: the
// line of an input file that is not there.
void write_not_found(const char* prefix, const FileName& name);

// The line of an input that the open refused with err (file_open_read):
// write_not_found when there is no file to read, else prefix, the name,
// "  cannot be read: ", the system's words for err and a line end.
void write_open_failure(const char* prefix, const FileName& name, int err);
