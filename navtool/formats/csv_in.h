// CSV (or TSV) rows read back as csv_out.h writes them, and as other tools
// write them, through the one text input (text_lines.h: plain or gzip, "-"
// standard input). Fields are parted by the separator. A field that begins
// with a double quote runs to the quote that closes it and holds what lies
// between as it is: separators, line feeds, CRs and a quote for each two.
// Spaces (and in CSV tabs) around a field are trimmed, those inside the
// quotes kept. Every other byte, NUL among them, is the field's own. A row
// ends at a line feed outside quotes, a CR before it dropped; a line of
// nothing but spaces and tabs between rows is passed over, but counted; a
// UTF-8 byte order mark before the first row is passed over.
//
// Bounds: a row of more than kMaxLineBytes (with the line ends inside its
// quotes) or more than kMaxCsvFields fields ends the run, with its line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace navtool {

constexpr std::size_t kMaxCsvFields = 4096;

enum class CsvRead {
  row,         // a row was read
  end,         // the input has no more rows
  not_closed,  // the input ends inside a quoted field
};

// Opens name as the CSV input, its fields parted by separator (',' or
// '\t'), closing any open one.
void open_csv(const std::string& name, char separator);

// Reads the next row; its fields into fields, valid until the next call.
// REQUIRES: open_csv was called.
CsvRead next_csv_row(std::span<const std::string_view>& fields);

// The line the row read last begins on (after not_closed, the row whose
// quoted field is not closed), from 1.
std::uint32_t csv_row_line();

// The line the row read last ends on: after csv_row_line() when a quoted
// field of it holds line ends.
std::uint32_t csv_row_end_line();

// Closes the input; nothing when none is open.
void close_csv();

constexpr std::size_t kNoField = static_cast<std::size_t>(-1);

// Where a header row names the columns a reader asks for.
struct CsvColumns {
  std::vector<std::size_t> field_of;  // for each name asked, its field in the header, or kNoField
  std::size_t twice = kNoField;       // a name asked (its index) that the header gives twice
  std::size_t unknown = kNoField;     // the first header field that names no column asked
};

// The columns of header for names.
CsvColumns csv_columns(std::span<const std::string_view> header,
                       std::span<const std::string_view> names);

// The field of row for the asked name at index: "" when the header has no
// such column.
std::string_view csv_field(std::span<const std::string_view> row, const CsvColumns& columns,
                           std::size_t index);

}  // namespace navtool
