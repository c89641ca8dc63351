// A text file read line by line through one program-wide input, plain or
// gzip-compressed: zlib tells them apart by the first bytes, so a
// nav.dat.gz reads as its nav.dat does. Lines end at LF; a CR before it
// is dropped. The name "-" is standard input. A file that cannot be opened
// or read, or a compressed one cut short, ends the run (tool_exit.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace navtool {

// Opens name as the input, closing any open one.
void open_text_lines(const std::string& name);

// The next line into line, valid until the next call; false at the end.
// REQUIRES: open_text_lines was called.
bool next_text_line(std::string_view& line);

// The number of the line next_text_line returned last, from 1.
std::uint32_t text_line_number();

// Closes the input; nothing when none is open.
void close_text_lines();

}  // namespace navtool
