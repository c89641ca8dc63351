#include "navtool/formats/csv_in.h"

#include "navtool/formats/text_lines.h"

namespace navtool {
namespace {

struct CsvInput {
  char separator = ',';
  bool trim_tabs = true;                 // tabs around a field are trimmed (in CSV, not TSV)
  bool at_start = true;                  // no line read yet: a byte order mark may come
  std::string text;                      // the row's fields, unquoted, one after another
  std::vector<std::size_t> ends;         // where each field ends in text
  std::vector<std::string_view> fields;  // the row's fields, into text
  std::uint32_t line = 0;                // the line the row begins on
};

CsvInput csv;

// Where the reading of a row stands, byte by byte.
enum class At { field_start, unquoted, quoted, after_quote };

bool is_trimmed(char c) { return c == ' ' || (c == '\t' && csv.trim_tabs); }

// A line of nothing but spaces and tabs (and a CR at its end).
bool is_blank(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

// The next line that is not blank; false at the end of the input.
bool next_row_line(std::string_view& line) {
  do {
    if (!next_text_line(line)) return false;
    if (csv.at_start) {
      csv.at_start = false;
      if (line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
    }
  } while (is_blank(line));
  return true;
}

}  // namespace

void open_csv(const std::string& name, char separator) {
  open_text_lines(name, LineEnds::keep_cr);
  csv.separator = separator;
  csv.trim_tabs = separator != '\t';
  csv.at_start = true;
  csv.line = 0;
}

CsvRead next_csv_row(std::span<const std::string_view>& fields) {
  std::string_view line;
  if (!next_row_line(line)) return CsvRead::end;
  csv.line = text_line_number();
  csv.text.clear();
  csv.ends.clear();
  At at = At::field_start;
  std::size_t kept = 0;  // text up to kept is the field's; blanks after it are trimmed at its end
  const auto end_field = [&] {
    if (csv.ends.size() == kMaxCsvFields) {
      static_assert(kMaxCsvFields == 4096, "the message names the bound");
      fail_at_line(csv.line, "more than 4096 fields");
    }
    csv.text.resize(kept);
    csv.ends.push_back(kept);
    at = At::field_start;
  };
  const auto take = [&](char c) {
    csv.text += c;
    if (!is_trimmed(c)) kept = csv.text.size();
  };
  std::size_t row_bytes = line.size();
  for (;;) {
    // The CR of a CR LF belongs to the field only inside quotes.
    const bool cr = !line.empty() && line.back() == '\r';
    if (cr) line.remove_suffix(1);
    for (const char c : line) {
      switch (at) {
        case At::field_start:
          if (c == csv.separator) {
            end_field();
          } else if (c == '"') {
            at = At::quoted;
          } else if (!is_trimmed(c)) {
            take(c);
            at = At::unquoted;
          }
          break;
        case At::unquoted:
          if (c == csv.separator)
            end_field();
          else
            take(c);
          break;
        case At::quoted:
          if (c == '"') {
            at = At::after_quote;
          } else {
            csv.text += c;
            kept = csv.text.size();
          }
          break;
        case At::after_quote:
          if (c == '"') {  // a quote doubled: one quote
            csv.text += c;
            kept = csv.text.size();
            at = At::quoted;
          } else if (c == csv.separator) {
            end_field();
          } else {
            take(c);
            at = At::unquoted;
          }
          break;
      }
    }
    if (at != At::quoted) break;
    // The line ends inside quotes: the line end is the field's, and the
    // field goes on on the next line.
    if (cr) csv.text += '\r';
    csv.text += '\n';
    kept = csv.text.size();
    if (!next_text_line(line)) return CsvRead::not_closed;
    row_bytes += 1 + line.size();
    if (row_bytes > kMaxLineBytes) fail_line_too_long(csv.line);
  }
  end_field();
  csv.fields.clear();
  std::size_t begin = 0;
  for (const std::size_t end : csv.ends) {
    csv.fields.emplace_back(csv.text.data() + begin, end - begin);
    begin = end;
  }
  fields = csv.fields;
  return CsvRead::row;
}

std::uint32_t csv_row_line() { return csv.line; }

std::uint32_t csv_row_end_line() { return text_line_number(); }

void close_csv() { close_text_lines(); }

CsvColumns csv_columns(std::span<const std::string_view> header,
                       std::span<const std::string_view> names) {
  CsvColumns columns;
  columns.field_of.assign(names.size(), kNoField);
  for (std::size_t field = 0; field < header.size(); ++field) {
    std::size_t name = 0;
    while (name < names.size() && names[name] != header[field]) ++name;
    if (name == names.size()) {
      if (columns.unknown == kNoField) columns.unknown = field;
    } else if (columns.field_of[name] != kNoField) {
      if (columns.twice == kNoField) columns.twice = name;
    } else {
      columns.field_of[name] = field;
    }
  }
  return columns;
}

std::string_view csv_field(std::span<const std::string_view> row, const CsvColumns& columns,
                           std::size_t index) {
  const std::size_t field = columns.field_of[index];
  return field < row.size() ? row[field] : std::string_view();
}

}  // namespace navtool
