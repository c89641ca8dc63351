// The rows are split by the CSV reader (csv_in.h), which reads back every
// byte dump writes: the header names the nine columns in any order, fields
// may be quoted ("" for a quote), spaces (and in CSV tabs) around unquoted
// fields are trimmed and blank lines are passed over. Every value is
// checked here.
#include <cstdint>
#include <string>

#include "navtool/access/data_output.h"
#include "navtool/access/record_rules.h"
#include "navtool/commands/command_line.h"
#include "navtool/commands/commands.h"
#include "navtool/formats/csv_in.h"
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
    "Fields holding a comma, a quote, a line end or edge spaces are written in double\n"
    "quotes, which keep every byte between them (\"\" for a quote). The CSV may be gzipped.\n"
    "CSV - is standard input, OUT - standard output. OUT is replaced only when\n"
    "every row is good, and the number of records written is said on standard\n"
    "error. Otherwise every bad field of every row is reported as\n"
    "CSV:LINE: field: what is wrong (the first 100, then their count), nothing is\n"
    "written, and the exit status is 2.";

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

// A run goes through every row, as a compiler goes through every line: each
// bad field is said, up to kShownErrors of them, and then their count.
constexpr std::uint64_t kShownErrors = 100;

struct RowErrors {
  std::uint64_t count = 0;  // bad fields and rows that did not split
  std::uint64_t rows = 0;   // rows with one or more
};

void tell_error(RowErrors& errors, const std::string& message) {
  if (++errors.count <= kShownErrors) warn(message);
}

// The header's columns, each of the nine named once and no other.
CsvColumns read_header(const std::string& shown) {
  std::span<const std::string_view> header;
  const CsvRead read = next_csv_row(header);
  if (read == CsvRead::end)
    fail_at(shown, 1, "header", "missing (expected " + std::string(kCsvHeader) + ")");
  if (read == CsvRead::not_closed)
    fail_at(shown, csv_row_line(), "header", "a quoted field is not closed");
  const CsvColumns columns = csv_columns(header, kFieldNames);
  if (columns.unknown != kNoField)
    fail_at(shown, csv_row_line(), "header",
            "unknown column " + shown_value(header[columns.unknown]));
  if (columns.twice != kNoField)
    fail_at(shown, csv_row_line(), "header",
            "column twice: " + std::string(kFieldNames[columns.twice]));
  for (std::size_t column = 0; column < kFieldCount; ++column)
    if (columns.field_of[column] == kNoField)
      fail_at(shown, csv_row_line(), "header",
              "no column " + std::string(kFieldNames[column]) + " (expected " +
                  std::string(kCsvHeader) + ")");
  return columns;
}

enum class RowRead {
  fields,   // the row's fields are in text
  unsplit,  // the row did not split into its nine fields; the next can be read
  last,     // a quoted field that runs to the end of the input
  end,      // the end of the input
};

// Reads the next row's fields into text, in the order of kFieldNames, or
// sets wrong to why it did not split: a row that runs over lines is most
// likely a quote left open, and says so.
RowRead read_row(const CsvColumns& columns, std::array<std::string_view, kFieldCount>& text,
                 std::string& wrong) {
  std::span<const std::string_view> fields;
  switch (next_csv_row(fields)) {
    case CsvRead::end: return RowRead::end;
    case CsvRead::not_closed: wrong = "a quoted field is not closed"; return RowRead::last;
    case CsvRead::row: break;
  }
  if (fields.size() != kFieldCount) {
    wrong = fields.size() < kFieldCount ? "fewer than 9 fields" : "more than 9 fields";
    if (csv_row_end_line() > csv_row_line())
      wrong += " (a quoted field runs on to line " + std::to_string(csv_row_end_line()) + ")";
    return RowRead::unsplit;
  }
  for (std::size_t column = 0; column < kFieldCount; ++column)
    text[column] = fields[columns.field_of[column]];
  return RowRead::fields;
}

// Tells each bad field of a row and each doubt of a record; puts the
// records as long as no row is bad and returns how many it put.
std::uint64_t load_rows(const std::string& shown, const LoadOptions& options, RowErrors& errors) {
  const CsvColumns columns = read_header(shown);
  std::array<std::string_view, kFieldCount> text{};
  NavaidRecord rec;
  std::uint64_t put = 0;
  while (true) {
    std::string wrong;
    const RowRead got = read_row(columns, text, wrong);
    if (got == RowRead::end) break;
    const unsigned line = csv_row_line();
    const std::uint64_t errors_before = errors.count;
    if (got != RowRead::fields) {
      tell_error(errors, row_message(shown, line, "row", wrong));
      ++errors.rows;
      if (got == RowRead::last) break;
      continue;
    }
    std::array<const char*, kFieldCount> wrongs{};
    for (std::size_t column = 0; column < kFieldCount; ++column)
      wrongs[column] = parse_field(text[column], field_at(column), rec, options.fold_case);
    // A field that did not read holds the last row's value: no doubt rests on it.
    bool doubts_known = true;
    for (const Field field : kDoubtedFields)
      doubts_known = doubts_known && wrongs[static_cast<std::size_t>(field)] == nullptr;
    const RecordDoubts doubts = doubts_known ? record_doubts(rec) : RecordDoubts{};
    // What is wrong and what is in doubt, in column order.
    for (std::size_t column = 0; column < kFieldCount; ++column) {
      const Field field = field_at(column);
      if (wrongs[column] != nullptr)
        tell_error(errors, row_message(shown, line, field_name(field), wrongs[column]));
      for (std::size_t i = 0; i < doubts.count; ++i) {
        if (doubts.list[i].field != field) continue;
        const std::string message =
            row_message(shown, line, field_name(field), doubts.list[i].what);
        if (options.lenient)
          warn(message + " (loaded: --lenient)");
        else
          tell_error(errors, message);
      }
    }
    if (errors.count > errors_before) {
      ++errors.rows;
    } else if (errors.count == 0) {
      put_data_record(rec);
      ++put;
    }
  }
  return put;
}

// Loads csv_name into out_name and returns the exit status: 0 with a
// line of what was written, or 2, nothing written, after the bad rows.
int load_from(const std::string& csv_name, char separator, const std::string& out_name,
              const LoadOptions& options) {
  const std::string shown = shown_name(csv_name);
  note_input(csv_name);
  // The output first: its refusals come before a byte is read.
  begin_data_output(out_name);
  open_csv(csv_name, separator);
  RowErrors errors;
  const std::uint64_t records = load_rows(shown, options, errors);
  close_csv();
  if (errors.count > 0) {
    if (errors.count > kShownErrors)
      warn(shown + ": " + counted(errors.count, "error") + " in " + counted(errors.rows, "row") +
           ", the first " + std::to_string(kShownErrors) + " shown");
    abandon_outputs();
    return kExitTrouble;
  }
  finish_data_output();
  const int status = finish(kExitOk);
  warn(counted(records, "record") + " written to " + shown_output_name(out_name));
  return status;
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
  return load_from(load.csv_name, format.separator, load.out_name, load.options);
}

}  // namespace navtool
