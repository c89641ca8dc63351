// A text file read line by line through one program-wide input, plain or
// gzip-compressed: zlib tells them apart by the first bytes, so a
// nav.dat.gz reads as its nav.dat does. Lines end at LF; a CR before it
// is dropped, or kept for a reader that tells line ends inside a field
// from a row's end (csv_in.h). The name "-" is standard input. A file that
// cannot be opened or read, a compressed one cut short, or a line longer
// than kMaxLineBytes ends the run (tool_exit.h): no list navtool reads has
// lines near that long, and the bound keeps a small compressed file of one
// endless line from taking the memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace navtool {

// The longest line, and CSV row, navtool reads.
constexpr std::size_t kMaxLineBytes = std::size_t{16} << 20;

enum class LineEnds { drop_cr, keep_cr };

// Opens name as the input, closing any open one.
void open_text_lines(const std::string& name, LineEnds ends = LineEnds::drop_cr);

// The next line into line, valid until the next call; false at the end.
// REQUIRES: open_text_lines was called.
bool next_text_line(std::string_view& line);

// The number of the line next_text_line returned last, from 1.
std::uint32_t text_line_number();

// Ends the run with "NAME:LINE: what", NAME being the input's as messages
// show it (tool_exit.h).
[[noreturn]] void fail_at_line(std::uint32_t line, std::string_view what);

// fail_at_line with "line too long (more than 16 MiB)".
[[noreturn]] void fail_line_too_long(std::uint32_t line);

// Closes the input; nothing when none is open.
void close_text_lines();

}  // namespace navtool
