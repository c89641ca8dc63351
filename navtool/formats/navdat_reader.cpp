#include "navtool/formats/navdat_reader.h"

#include <array>
#include <cmath>
#include <string_view>

#include "navtool/access/record_rules.h"
#include "navtool/formats/import_report.h"
#include "navtool/formats/import_rows.h"
#include "navtool/formats/number_text.h"
#include "navtool/formats/text_lines.h"
#include "navtool/run/tool_exit.h"

namespace navtool {
namespace {

// The fields before the name: code, lat, lon, elevation, frequency, range,
// third number, ident, and in 1100 and 1200 the two regions.
constexpr std::size_t kFieldsBeforeName810 = 8;
constexpr std::size_t kFieldsBeforeName1100 = 10;

enum Field : std::size_t { code, lat, lon, elevation, frequency, range, third, ident };

// A fix row has no row code: latitude, longitude and ident come first, then
// in 1100 the terminal area and the ICAO region (the waypoint type may
// follow), in 1200 the type always (a name may follow).
enum FixField : std::size_t { fix_lat, fix_lon, fix_ident };
static_assert(lon == lat + 1 && fix_lon == fix_lat + 1);
constexpr std::size_t kFixFields600 = 3;
constexpr std::size_t kFixFields1100 = 5;
constexpr std::size_t kFixFields1200 = 6;

enum class ListKind { navaids, fixes };

// The VHF band as the list writes it, in tens of kHz (NDBs are in kHz).
constexpr long kVhfLow = 10800, kVhfHigh = 11795;

struct Row {
  std::array<std::string_view, kFieldsBeforeName1100> fields{};
  std::size_t count = 0;  // fields found before the name, up to the number wanted
  std::string_view name;  // the rest of the line, spaces around it trimmed
};

bool is_space(char c) { return c == ' ' || c == '\t'; }

Row split(std::string_view line, std::size_t before_name) {
  Row row;
  const char* at = line.data();
  const char* end = at + line.size();
  while (row.count < before_name) {
    while (at != end && is_space(*at)) ++at;
    if (at == end) return row;
    const char* const start = at;
    while (at != end && !is_space(*at)) ++at;
    row.fields[row.count++] = std::string_view(start, static_cast<std::size_t>(at - start));
  }
  while (at != end && is_space(*at)) ++at;
  while (end != at && is_space(end[-1])) --end;
  row.name = std::string_view(at, static_cast<std::size_t>(end - at));
  return row;
}

struct Reader {
  std::string shown;
  std::uint16_t file = 0;
  std::size_t before_name = kFieldsBeforeName810;
};

[[noreturn]] void fail_at(const Reader& reader, std::string_view what) {
  fail(reader.shown + ":" + std::to_string(text_line_number()) + ": " + std::string(what));
}

double number_field(const Reader& reader, const Row& row, std::size_t field, const char* what) {
  double value = 0;
  if (parse_short_decimal(row.fields[field], value)) return value;  // most of them
  if (!parse_number(row.fields[field], value) || !std::isfinite(value))
    fail_at(reader,
            std::string(what) + " '" + shown_value(row.fields[field]) + "' is not a number");
  return value;
}

// The words of a name, first to last.
struct Words {
  std::string_view rest;
  bool next(std::string_view& word) {
    while (!rest.empty() && is_space(rest.front())) rest.remove_prefix(1);
    if (rest.empty()) return false;
    std::size_t end = 0;
    while (end < rest.size() && !is_space(rest[end])) ++end;
    word = rest.substr(0, end);
    rest.remove_prefix(end);
    return true;
  }
};

std::string_view last_word(std::string_view name) {
  Words words{name};
  std::string_view word, last;
  while (words.next(word)) last = word;
  return last;
}

bool has_word(std::string_view name, std::string_view wanted) {
  Words words{name};
  std::string_view word;
  while (words.next(word))
    if (word == wanted) return true;
  return false;
}

// A runway designator: one or two digits and maybe L, R or C ("06", "16L").
bool is_runway(std::string_view word) {
  std::size_t digits = 0;
  while (digits < word.size() && digits < 2 && word[digits] >= '0' && word[digits] <= '9') ++digits;
  if (digits == 0) return false;
  word.remove_prefix(digits);
  return word.empty() || (word.size() == 1 && (word[0] == 'L' || word[0] == 'R' || word[0] == 'C'));
}

bool is_four_capitals(std::string_view word) {
  if (word.size() != 4) return false;
  for (char c : word)
    if (c < 'A' || c > 'Z') return false;
  return true;
}

// The DMEs of ILS and MLS approaches, told only by their names: a word
// DME-ILS, ILS or MLS, or a runway ("KILM 06 DME", and in 1100 "16L DME-ILS").
bool is_approach_dme(std::string_view name) {
  if (has_word(name, "DME-ILS") || has_word(name, "ILS") || has_word(name, "MLS") ||
      has_word(name, "ILS-DME"))
    return true;
  Words words{name};
  std::string_view first, second;
  if (!words.next(first)) return false;
  if (is_runway(first)) return true;
  return is_four_capitals(first) && words.next(second) && is_runway(second);
}

// The list's own test stations, named "ZZZ TEST ...".
bool is_test_station(std::string_view name) {
  Words words{name};
  std::string_view first, second;
  return words.next(first) && first == "ZZZ" && words.next(second) && second == "TEST";
}

// A row of the line being read, at the position whose latitude is field
// lat_field and longitude the next; a position beyond the poles or the date
// line ends the run.
ImportRow row_at(const Reader& reader, const Row& row, std::size_t lat_field) {
  ImportRow out;
  out.file = reader.file;
  out.line = text_line_number();
  out.lat = number_field(reader, row, lat_field, "latitude");
  out.lon = number_field(reader, row, lat_field + 1, "longitude");
  if (std::fabs(out.lat) > 90) fail_at(reader, "latitude outside -90 to 90");
  if (std::fabs(out.lon) > 180) fail_at(reader, "longitude outside -180 to 180");
  return out;
}

// A navaid row: checked, and kept as an import row or reported left out.
void read_navaid(const Reader& reader, const Row& row, long row_code) {
  if (row.count < reader.before_name)
    fail_at(reader, "a row of code " + std::to_string(row_code) + " has " +
                        std::to_string(row.count) + " fields before its name, not " +
                        std::to_string(reader.before_name));
  ImportRow out = row_at(reader, row, lat);
  const double feet = std::round(number_field(reader, row, elevation, "elevation"));
  if (feet < -32768 || feet > 32767) fail_at(reader, "elevation outside -32768 to 32767 ft");
  out.elevation_ft = static_cast<int>(feet);
  const double raw_frequency = number_field(reader, row, frequency, "frequency");
  const double third_number = number_field(reader, row, third, "third number");
  number_field(reader, row, range, "range");
  const std::string_view ident_text = row.fields[ident];
  const auto leave_out = [&](ImportReason reason) {
    report_row(reason, reader.file, out.line, ident_text);
  };

  const std::string_view kind = last_word(row.name);
  const long freq = std::lround(raw_frequency);
  if (row_code == 2 && kind == "LOM") return leave_out(ImportReason::locators);
  if (row_code != 2 && row_code != 3 && is_approach_dme(row.name))
    return leave_out(ImportReason::ils_and_markers);
  if (is_test_station(row.name)) return leave_out(ImportReason::test_stations);
  if (!set_row_ident(out, ident_text)) return leave_out(ImportReason::bad_ident);
  if (row_code == 2) {
    if (freq < kNdbLowKhz || freq > kNdbHighKhz) return leave_out(ImportReason::ndb_band);
    out.type = {'N', ' '};
    out.frequency = static_cast<double>(freq);
  } else {
    if (freq < kVhfLow || freq > kVhfHigh) return leave_out(ImportReason::vor_band);
    out.frequency = static_cast<double>(freq) / 100;
    if (row_code == 3) {
      out.type = {'V', kind == "VOR-DME" ? 'D' : kind == "VORTAC" ? 'T' : ' '};
      out.has_variation = true;
      out.variation = third_number;
    } else {
      const bool tacan = has_word(row.name, "TACAN") || has_word(row.name, "VORTAC");
      out.type = {tacan ? 'T' : 'D', ' '};
    }
  }
  set_row_town(out, row.name, TypeWords::navaid);
  import_rows.push_back(out);
}

// A fix row of the layout before_name fields long at least: a waypoint.
void read_fix(const Reader& reader, const Row& row) {
  if (row.count < reader.before_name)
    fail_at(reader, "a fix row has " + std::to_string(row.count) + " fields, not " +
                        std::to_string(reader.before_name) + " or more");
  ImportRow out = row_at(reader, row, fix_lat);
  const std::string_view ident_text = row.fields[fix_ident];
  if (!set_row_ident(out, ident_text))
    return report_row(ImportReason::bad_ident, reader.file, out.line, ident_text);
  out.type = {'W', ' '};
  import_rows.push_back(out);
}

// A navaid list's row, whose first field is its row code.
void read_navaid_row(const Reader& reader, const Row& row, bool& ended) {
  long long row_code = 0;
  if (!parse_integer(row.fields[code], row_code))
    fail_at(reader, "row code '" + shown_value(row.fields[code]) + "' is not a number");
  switch (row_code) {
    case 2:
    case 3:
    case 12:
    case 13: read_navaid(reader, row, static_cast<long>(row_code)); break;
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
      report_row(ImportReason::ils_and_markers, reader.file, text_line_number(), row.fields[ident]);
      break;
    case 14:
    case 15:
    case 16:
      report_row(ImportReason::approach_aids, reader.file, text_line_number(), row.fields[ident]);
      break;
    case 99: ended = true; break;
    default:
      fail_at(reader, "row code " + std::to_string(row_code) +
                          " is none of nav.dat's (2 to 9, 12 to 16, 99)");
  }
}

// The versions each kind of list is read in.
bool navaid_version(std::string_view v) { return v == "810" || v == "1100" || v == "1200"; }
bool fix_version(std::string_view v) {
  return v == "600" || v == "1100" || v == "1101" || v == "1200";
}

// The fields a row of the list's kind and version holds at least (before
// the name of a navaid).
std::size_t fields_of(ListKind kind, std::string_view version) {
  if (kind == ListKind::navaids)
    return version == "810" ? kFieldsBeforeName810 : kFieldsBeforeName1100;
  if (version == "600") return kFixFields600;
  return version == "1200" ? kFixFields1200 : kFixFields1100;
}

// What a list is, by its version where only one kind has it, else by its
// first row: a fix row begins with a latitude, written with a decimal
// point, a navaid row with its row code, a whole number.
ListKind kind_of_list(std::string_view version, std::string_view first_field) {
  if (!navaid_version(version)) return ListKind::fixes;
  if (!fix_version(version)) return ListKind::navaids;
  return first_field.find('.') != std::string_view::npos ? ListKind::fixes : ListKind::navaids;
}

}  // namespace

void read_navdat(const std::string& name) {
  Reader reader;
  reader.shown = shown_name(name);
  reader.file = add_import_file(reader.shown);
  open_text_lines(name);
  std::string_view line;
  // The version line, after the mark of the machine the list was made on
  // ("I" or "A"; some copies leave it out or blank).
  std::string version;
  for (;;) {
    if (!next_text_line(line))
      fail(reader.shown + ": no version line, not a nav.dat or fix.dat list");
    const std::string_view first = split(line, 1).fields[0];
    if (first.empty() || ((first == "I" || first == "A") && text_line_number() == 1)) continue;
    version = first;
    break;
  }
  if (!navaid_version(version) && !fix_version(version))
    fail_at(reader, "version '" + shown_value(version) +
                        "': nav.dat's 810, 1100 and 1200 and fix.dat's 600, 1100 and 1200 are "
                        "read");

  bool ended = false;
  bool known = false;  // the kind of the list, told by its first row
  ListKind kind = ListKind::navaids;
  while (!ended && next_text_line(line)) {
    if (!known) {
      const Row first = split(line, 1);
      if (first.count == 0) continue;  // a blank line
      kind = kind_of_list(version, first.fields[0]);
      reader.before_name = fields_of(kind, version);
      known = true;
    }
    const Row row = split(line, reader.before_name);
    if (row.count == 0) continue;  // a blank line
    if (kind == ListKind::navaids) {
      read_navaid_row(reader, row, ended);
    } else if (row.count == 1 && row.fields[0] == "99") {
      ended = true;
    } else {
      read_fix(reader, row);
    }
  }
  if (!ended) fail(reader.shown + ": ends before its last row 99 (cut short?)");
  close_text_lines();
}

}  // namespace navtool
