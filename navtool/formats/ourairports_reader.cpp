// The rows are split by the CSV reader (csv_in.h); every value is checked
// here.
#include "navtool/formats/ourairports_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <span>

#include "navtool/access/record_rules.h"
#include "navtool/formats/csv_in.h"
#include "navtool/formats/import_report.h"
#include "navtool/formats/import_rows.h"
#include "navtool/formats/number_text.h"
#include "navtool/run/tool_exit.h"

namespace navtool {
namespace {

constexpr double kVhfLowKhz = 108000, kVhfHighKhz = 117950;

struct Source {
  std::string shown;
  std::uint16_t file = 0;
  unsigned line = 0;  // of the row being read
  CsvColumns columns;
  std::size_t header_fields = 0;  // the fields of the header, which every row has
};

[[noreturn]] void fail_at(const Source& source, std::string_view what) {
  fail(source.shown + ":" + std::to_string(source.line) + ": " + std::string(what));
}

// Opens the list name and reads its header, whose columns (any order,
// others passed over) are looked up by names; each of required must be
// among them.
void open_list(const std::string& name, Source& source, std::span<const std::string_view> names,
               std::initializer_list<std::string_view> required) {
  source.shown = shown_name(name);
  source.file = add_import_file(source.shown);
  open_csv(name, ',');
  std::span<const std::string_view> header;
  const CsvRead read = next_csv_row(header);
  source.line = read == CsvRead::end ? 1 : csv_row_line();
  if (read == CsvRead::end) fail_at(source, "header: missing");
  if (read == CsvRead::not_closed) fail_at(source, "header: a quoted field is not closed");
  source.columns = csv_columns(header, names);
  source.header_fields = header.size();
  if (source.columns.twice != kNoField)
    fail_at(source, "header: column twice: " + std::string(names[source.columns.twice]));
  for (const std::string_view column : required) {
    const auto at = std::find(names.begin(), names.end(), column);
    if (source.columns.field_of[at - names.begin()] == kNoField)
      fail_at(source, "header: no column " + std::string(column));
  }
}

// Reads the next row into fields, one for each name the list was opened
// with ("" where the header has no such column); false at the end.
template <std::size_t N>
bool read_row(Source& source, std::array<std::string_view, N>& fields) {
  std::span<const std::string_view> row;
  const CsvRead read = next_csv_row(row);
  if (read == CsvRead::end) {
    close_csv();
    return false;
  }
  source.line = csv_row_line();
  if (read == CsvRead::not_closed) fail_at(source, "row: a quoted field is not closed");
  if (row.size() < source.header_fields)
    fail_at(source, "row: fewer fields than the header has columns");
  if (row.size() > source.header_fields)
    fail_at(source, "row: more fields than the header has columns");
  for (std::size_t i = 0; i < N; ++i) fields[i] = csv_field(row, source.columns, i);
  return true;
}

double number(const Source& source, std::string_view text, const char* column) {
  double value = 0;
  if (text.empty()) fail_at(source, std::string(column) + ": empty");
  if (!parse_number(text, value) || !std::isfinite(value))
    fail_at(source, std::string(column) + ": not a number");
  return value;
}

// A number that may be left empty: has is false then.
double optional_number(const Source& source, std::string_view text, const char* column, bool& has) {
  has = !text.empty();
  return has ? number(source, text, column) : 0;
}

// Position and elevation, common to both lists.
void set_place(const Source& source, ImportRow& row, std::string_view lat, std::string_view lon,
               std::string_view elevation) {
  row.lat = number(source, lat, "latitude_deg");
  row.lon = number(source, lon, "longitude_deg");
  if (std::fabs(row.lat) > 90) fail_at(source, "latitude_deg: outside -90 to 90");
  if (std::fabs(row.lon) > 180) fail_at(source, "longitude_deg: outside -180 to 180");
  bool has = false;
  const double feet = std::round(optional_number(source, elevation, "elevation_ft", has));
  if (feet < -32768 || feet > 32767) fail_at(source, "elevation_ft: outside -32768 to 32767");
  row.elevation_ft = static_cast<int>(feet);
  if (!has) mark_change(row, ImportReason::elevation_unknown);
  row.file = source.file;
  row.line = source.line;
}

// Copies a code of at most width letters ("US"); longer ones are no code.
template <std::size_t N>
void set_code(std::array<char, N>& out, std::string_view text) {
  out.fill('\0');
  if (text.size() < N) std::copy(text.begin(), text.end(), out.begin());
}

// Four capitals and digits, the first two capitals and one of the others:
// an ICAO location indicator, or a national code in its series ("CEP4",
// "RK6K"). Two capitals and two digits are no such code: in the US
// ("NE69") they name a state.
bool icao_shaped(std::string_view code) {
  const auto capital = [](char c) { return c >= 'A' && c <= 'Z'; };
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  return code.size() == 4 && capital(code[0]) && capital(code[1]) &&
         (capital(code[2]) || digit(code[2])) && (capital(code[3]) || digit(code[3])) &&
         (capital(code[2]) || capital(code[3]));
}

bool in_vhf_band(double khz) { return khz >= kVhfLowKhz && khz <= kVhfHighKhz; }

}  // namespace

long paired_vhf_khz(std::string_view channel) {
  if (channel.size() < 2) return 0;
  const char band = channel.back();
  channel.remove_suffix(1);
  long long number = 0;
  if ((band != 'X' && band != 'Y') || !parse_integer(channel, number)) return 0;
  const long step = band == 'Y' ? 50 : 0;
  if (number >= 17 && number <= 59) return 108000 + (number - 17) * 100 + step;
  if (number >= 70 && number <= 126) return 112300 + (number - 70) * 100 + step;
  return 0;
}

void read_ourairports_airports(const std::string& name, const std::vector<std::string>& types) {
  Source source;
  constexpr std::array<std::string_view, 13> kNames = {
      "ident",        "type",        "name",       "latitude_deg", "longitude_deg",
      "elevation_ft", "iso_country", "iso_region", "municipality", "gps_code",
      "icao_code",    "local_code",  "iata_code"};
  open_list(name, source, kNames, {"ident", "type", "latitude_deg", "longitude_deg"});
  std::array<std::string_view, kNames.size()> fields;
  const auto& [ident, type, airport_name, lat, lon, elevation, country, region, town, gps, icao,
               local, iata] = fields;
  while (read_row(source, fields)) {
    if (std::find(types.begin(), types.end(), type) == types.end()) {
      report_row(ImportReason::airport_types, source.file, source.line, ident);
      continue;
    }
    ImportRow row;
    set_place(source, row, lat, lon, elevation);
    row.type = {'A', ' '};
    bool coded = false;
    const std::array<std::string_view, 5> codes = {ident, gps, icao, local, iata};
    for (std::size_t c = 0; c < codes.size(); ++c) {
      if (!codes[c].empty() && set_row_ident(row, codes[c])) {
        coded = true;
        if (c > 0) mark_change(row, ImportReason::ident_from_code);
        break;
      }
    }
    if (!coded) {
      report_row(ImportReason::bad_ident, source.file, source.line, ident);
      continue;
    }
    if (!town.empty())
      set_row_town(row, town, TypeWords::none);
    else
      set_row_town(row, airport_name, TypeWords::airport);
    set_code(row.country, country);
    // iso_region is the country, a dash and the subdivision: "US-IN".
    const std::size_t dash = region.find('-');
    if (dash != std::string_view::npos && region.substr(0, dash) == country)
      set_code(row.subdivision, region.substr(dash + 1));
    // The codes that tell a border field's side (code_regions.h).
    for (const std::string_view code : {icao, gps, ident}) {
      if (icao_shaped(code)) {
        set_code(row.icao, code);
        break;
      }
    }
    set_code(row.local, local.empty() ? ident : local);
    row.list_region_first = true;
    import_rows.push_back(row);
  }
}

void read_ourairports_navaids(const std::string& name) {
  Source source;
  constexpr std::array<std::string_view, 11> kNames = {"ident",
                                                       "name",
                                                       "type",
                                                       "frequency_khz",
                                                       "latitude_deg",
                                                       "longitude_deg",
                                                       "elevation_ft",
                                                       "iso_country",
                                                       "dme_frequency_khz",
                                                       "dme_channel",
                                                       "slaved_variation_deg"};
  open_list(name, source, kNames,
            {"ident", "type", "frequency_khz", "latitude_deg", "longitude_deg"});
  std::array<std::string_view, kNames.size()> fields;
  const auto& [ident, navaid_name, kind, khz, lat, lon, elevation, country, dme_khz, channel,
               slaved] = fields;
  while (read_row(source, fields)) {
    const bool ndb = kind == "NDB" || kind == "NDB-DME";
    const bool vor = kind == "VOR" || kind == "VOR-DME" || kind == "VORTAC";
    const bool dme = kind == "DME" || kind == "TACAN" || kind == "NDB-DME";
    // The ident by a capture of its own: a lambda may not name a structured binding.
    const auto leave_out = [&source, &row_ident = ident](ImportReason reason) {
      report_row(reason, source.file, source.line, row_ident);
    };
    if (!ndb && !vor && !dme) {
      leave_out(ImportReason::other_kinds);
      continue;
    }
    ImportRow row;
    set_place(source, row, lat, lon, elevation);
    set_code(row.country, country);
    if (!set_row_ident(row, ident)) {
      leave_out(ImportReason::bad_ident);
      continue;
    }
    set_row_town(row, navaid_name, TypeWords::navaid);
    bool has_khz = false, has_dme_khz = false, has_slaved = false;
    const double frequency = optional_number(source, khz, "frequency_khz", has_khz);
    const double dme_frequency = optional_number(source, dme_khz, "dme_frequency_khz", has_dme_khz);
    const double variation = optional_number(source, slaved, "slaved_variation_deg", has_slaved);

    if (ndb) {
      ImportRow n = row;
      if (!has_khz) {
        leave_out(ImportReason::no_frequency);
      } else if (frequency < kNdbLowKhz || frequency > kNdbHighKhz) {
        leave_out(ImportReason::ndb_band);
      } else {
        n.type = {'N', ' '};
        n.frequency = frequency;
        if (dme) mark_change(n, ImportReason::ndb_dme_split);
        import_rows.push_back(n);
      }
    }
    if (vor) {
      if (!has_khz) {
        leave_out(ImportReason::no_frequency);
        continue;
      }
      if (!in_vhf_band(frequency)) {
        leave_out(ImportReason::vor_band);
        continue;
      }
      row.type = {'V', kind == "VOR-DME" ? 'D' : kind == "VORTAC" ? 'T' : ' '};
      row.frequency = frequency / 1000;
      row.has_variation = has_slaved;
      row.variation = variation;
      if (!has_slaved) mark_change(row, ImportReason::vor_model_variation);
      import_rows.push_back(row);
    }
    if (dme) {
      // The paired VHF frequency: given, or the channel's.
      double vhf = 0;
      if (has_khz && !ndb && in_vhf_band(frequency))
        vhf = frequency;
      else if (has_dme_khz && in_vhf_band(dme_frequency))
        vhf = dme_frequency;
      else
        vhf = static_cast<double>(paired_vhf_khz(channel));
      if (vhf == 0) {
        const bool given = (has_khz && !ndb) || has_dme_khz || !channel.empty();
        leave_out(given ? ImportReason::vor_band : ImportReason::no_frequency);
        continue;
      }
      row.type = {kind == "TACAN" ? 'T' : 'D', ' '};
      row.frequency = vhf / 1000;
      import_rows.push_back(row);
    }
  }
}

}  // namespace navtool
