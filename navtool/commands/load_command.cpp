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
#include "navtool/commands/command_line.h"
#include "navtool/commands/commands.h"
#include "navtool/formats/record_fields.h"
#include "navtool/run/output_files.h"
#include "navtool/run/tool_exit.h"

namespace navtool {
namespace {

struct LoadOptions {
  bool fold_case = false;  // upper-case ident, type and var_dir instead of refusing them
  bool lenient = false;    // load records in doubt (record_rules.h), warning of each doubt
};

// The command line of load.
struct LoadCommandLine {
  std::string csv_name;     // the CSV or TSV, "-" for standard input
  std::string out_name;     // the data file, "-" for standard output
  std::string format_name;  // csv or tsv; "" for the name's
  LoadOptions options;
};

LoadCommandLine load;

static_assert(kNdbLowKhz == 150 && kNdbHighKhz == 1750, "the help names the NDB band");
constexpr const char* kLoadHelp =
    "The CSV starts with the header line ident,type,freq,name,lat,lon,var,var_dir,elev\n"
    "(columns in any order) and has one row per record, written to OUT in row order.\n"
    "  ident    1 to 5 characters          type     1 or 2 facility letters\n"
    "  freq     a number (0 if unknown)    name     up to 20 characters, TOWN,ST\n"
    "  lat/lon  signed decimal degrees (north and east positive), within 90 / 180\n"
    "  var      a number                   var_dir  E, W or empty\n"
    "  elev     a whole number, -32768 to 32767\n"
    "Ident and type are in capitals: the menu's E looks for capitals only\n"
    "(--upper-case folds ident, type and var_dir instead of refusing them).\n"
    "An ident may not begin with a space or 0x14: the program passes over such a record.\n"
    "A name beginning with *D makes a deletion record: in an update file it deletes\n"
    "the master record of the same ident and first type letter.\n"
    "Records in doubt are refused as well (--lenient loads them, warning of each doubt):\n"
    "a type that is not one or two capitals, a frequency outside the band of its kind\n"
    "(V, D, T 108.00-117.95 MHz, N 150-1750 kHz, A 0), a variation beyond 180 degrees\n"
    "or one other than 0 without E or W.\n"
    "Fields holding a comma, a quote or edge spaces are written in double quotes.\n"
    "CSV - is standard input, OUT - standard output. OUT is replaced only when\n"
    "every row is good; a bad row is reported as CSV:LINE: field: what is wrong,\n"
    "with exit status 2.";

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

// The format given, else the table format whose extension the name ends
// with, else the first (csv).
const RecordFormat& input_format(const std::string& csv_name, const std::string& format_name) {
  if (!format_name.empty()) return *record_format_named(format_name);
  for (const RecordFormat& format : kRecordFormats)
    if (format.separator != '\0' && !format.extension.empty() &&
        csv_name.ends_with(format.extension))
      return format;
  return kRecordFormats[0];
}

}  // namespace

void declare_load(CLI::App& command) {
  command.add_option("CSV", load.csv_name, "CSV or TSV file, - for standard input")->required();
  command.add_option("OUT", load.out_name, "Data file to write, - for standard output")->required();
  std::vector<std::string> names;
  std::string by_name;  // "tsv for a name ending .tsv"
  for (const RecordFormat& format : kRecordFormats) {
    if (format.separator == '\0') continue;
    names.emplace_back(format.name);
    if (format.extension.empty()) continue;
    by_name += by_name.empty() ? " (the default: " : ", ";
    by_name += std::string(format.name) + " for a name ending " + std::string(format.extension);
  }
  if (!by_name.empty()) by_name += ")";
  takes_word(command.add_option("-f,--format", load.format_name, words_text(names) + by_name),
             names);
  command.add_flag("-u,--upper-case", load.options.fold_case,
                   "Upper-case ident, type and var_dir instead of refusing lower case");
  command.add_flag(
      "--lenient", load.options.lenient,
      "Load records in doubt (type, frequency band, variation), warning of each doubt");
  command.footer(kLoadHelp);
}

int run_load() {
  const RecordFormat& format = input_format(load.csv_name, load.format_name);
  if (format.separator == '\t')
    load_from<TsvReader>(load.csv_name, load.out_name, load.options);
  else
    load_from<CsvReader>(load.csv_name, load.out_name, load.options);
  return finish(kExitOk);
}

}  // namespace navtool
