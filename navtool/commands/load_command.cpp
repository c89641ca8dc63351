// CSV and TSV rows are read by the Fast C++ CSV Parser: the header names
// the nine columns in any order, fields may be quoted ("" for a quote),
// spaces (and in CSV tabs) around unquoted fields are trimmed and blank
// lines are passed over. The parser only splits the rows; every value is
// checked here.
#include <csv.h>

#include <iostream>
#include <memory>
#include <string>

#include "navtool/access/data_output.h"
#include "navtool/access/record_rules.h"
#include "navtool/commands/commands.h"
#include "navtool/formats/record_fields.h"
#include "navtool/run/output_files.h"
#include "navtool/run/tool_exit.h"

namespace navtool {
namespace {

using CsvReader =
    io::CSVReader<kFieldCount, io::trim_chars<' ', '\t'>, io::double_quote_escape<',', '"'>,
                  io::throw_on_overflow, io::empty_line_comment>;
using TsvReader =
    io::CSVReader<kFieldCount, io::trim_chars<' '>, io::double_quote_escape<'\t', '"'>,
                  io::throw_on_overflow, io::empty_line_comment>;

// "CSV:LINE: field: what is wrong".
std::string row_message(const std::string& csv, unsigned line, std::string_view field,
                        std::string_view what) {
  std::string message = csv;
  message.append(":").append(std::to_string(line)).append(": ");
  message.append(field).append(": ").append(what);
  return message;
}

[[noreturn]] void fail_at(const std::string& csv, unsigned line, std::string_view field,
                          std::string_view what) {
  fail(row_message(csv, line, field, what));
}

template <typename Reader>
void read_header(Reader& reader, const std::string& shown) {
  try {
    reader.read_header(io::ignore_no_column, "ident", "type", "freq", "name", "lat", "lon", "var",
                       "var_dir", "elev");
  } catch (const io::error::header_missing&) {
    fail_at(shown, 1, "header", "missing (expected " + std::string(kCsvHeader) + ")");
  } catch (const io::error::missing_column_in_header& e) {
    fail_at(
        shown, reader.get_file_line(), "header",
        std::string("no column ") + e.column_name + " (expected " + std::string(kCsvHeader) + ")");
  } catch (const io::error::extra_column_in_header& e) {
    fail_at(shown, reader.get_file_line(), "header",
            std::string("unknown column ") + e.column_name);
  } catch (const io::error::duplicated_column_in_header& e) {
    fail_at(shown, reader.get_file_line(), "header", std::string("column twice: ") + e.column_name);
  } catch (const io::error::escaped_string_not_closed&) {
    fail_at(shown, reader.get_file_line(), "header", "a quoted field is not closed");
  }
}

// Reads the next row's fields into text; false at the end of the input.
template <typename Reader>
bool read_row(Reader& reader, const std::string& shown, std::array<char*, kFieldCount>& text) {
  try {
    return reader.read_row(text[0], text[1], text[2], text[3], text[4], text[5], text[6], text[7],
                           text[8]);
  } catch (const io::error::too_few_columns&) {
    fail_at(shown, reader.get_file_line(), "row", "fewer than 9 fields");
  } catch (const io::error::too_many_columns&) {
    fail_at(shown, reader.get_file_line(), "row", "more than 9 fields");
  } catch (const io::error::escaped_string_not_closed&) {
    fail_at(shown, reader.get_file_line(), "row", "a quoted field is not closed");
  } catch (const io::error::line_length_limit_exceeded&) {
    fail_at(shown, reader.get_file_line(), "row", "line too long");
  }
}

template <typename Reader>
void load_rows(Reader& reader, const std::string& shown, const LoadOptions& options) {
  read_header(reader, shown);
  std::array<char*, kFieldCount> text{};
  NavaidRecord rec;
  while (read_row(reader, shown, text)) {
    for (std::size_t column = 0; column < kFieldCount; ++column) {
      const Field field = field_at(column);
      if (const char* wrong = parse_field(text[column], field, rec, options.fold_case))
        fail_at(shown, reader.get_file_line(), field_name(field), wrong);
    }
    const RecordDoubts doubts = record_doubts(rec);
    for (std::size_t i = 0; i < doubts.count; ++i) {
      const RecordDoubt& doubt = doubts.list[i];
      if (!options.lenient)
        fail_at(shown, reader.get_file_line(), field_name(doubt.field), doubt.what);
      warn(row_message(shown, reader.get_file_line(), field_name(doubt.field), doubt.what) +
           " (loaded: --lenient)");
    }
    put_data_record(rec);
  }
}

template <typename Reader>
void load_from(const std::string& csv_name, const std::string& out_name,
               const LoadOptions& options) {
  const bool from_stdin = csv_name == "-";
  const std::string shown = shown_name(csv_name);
  note_input(csv_name);
  // The output first: its refusals come before a byte is read.
  begin_data_output(out_name);
  std::unique_ptr<Reader> reader;
  try {
    reader =
        from_stdin ? std::make_unique<Reader>(shown, std::cin) : std::make_unique<Reader>(csv_name);
  } catch (const io::error::can_not_open_file& e) {
    fail_system(shown, "cannot open", e.errno_value);
  }
  load_rows(*reader, shown, options);
  if (from_stdin && std::cin.bad()) fail(shown + ": cannot read");
  finish_data_output();
}

}  // namespace

int load_command(const std::string& csv_name, const std::string& out_name,
                 const LoadOptions& options) {
  if (options.tsv)
    load_from<TsvReader>(csv_name, out_name, options);
  else
    load_from<CsvReader>(csv_name, out_name, options);
  return finish(kExitOk);
}

}  // namespace navtool
