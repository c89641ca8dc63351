// navtool import: the rows of outside lists as the records of one data
// file. The readers leave rows with their idents, facility codes, towns,
// positions, frequencies and a VOR's own variation (import_rows.h); here
// each row gets the code after its name's comma from where it lies, DMEs
// and TACANs fold into their VORs, every other record takes the magnetic
// model's variation, and the records go out sorted by key.
//
// The code after the comma has one meaning in a file: with a country asked
// for, the state or province of each of its records (a territory its own
// code); without, each record's country.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "navtool/access/data_output.h"
#include "navtool/access/fields.h"
#include "navtool/access/record_filter.h"
#include "navtool/access/record_rules.h"
#include "navtool/commands/command_line.h"
#include "navtool/commands/commands.h"
#include "navtool/formats/import_report.h"
#include "navtool/formats/import_rows.h"
#include "navtool/formats/navdat_reader.h"
#include "navtool/formats/number_text.h"
#include "navtool/formats/ourairports_reader.h"
#include "navtool/formats/vor_folding.h"
#include "navtool/geo/code_regions.h"
#include "navtool/geo/country_codes.h"
#include "navtool/geo/data_files.h"
#include "navtool/geo/magnetic_model.h"
#include "navtool/geo/regions.h"
#include "navtool/geo/subdivided_countries.h"
#include "navtool/geo/territories.h"
#include "navtool/run/output_files.h"
#include "navtool/run/tool_exit.h"
#include "records/real_encoder.h"

namespace navtool {
namespace {

namespace rf = record_field;

enum class ImportSource { navdat, ourairports };

struct ImportOptions {
  ImportSource source = ImportSource::navdat;
  std::vector<std::string> navdat_files;  // navdat: the lists, read in turn
  std::string airports_name;              // ourairports: airports.csv, "" for none
  std::string navaids_name;               // ourairports: navaids.csv, "" for none
  std::vector<std::string> airport_types{"large_airport", "medium_airport"};
  std::string out_name;             // the data file to write; "-" for standard output
  std::string country;              // ISO 3166 code: its records by state; "" for every
                                    // country's records by country code
  std::string box;                  // LAT1,LAT2,LON1,LON2: only the rows within; "" for all
  std::string date = "2026-01-01";  // of the magnetic model's variation
  std::string report_name;          // CSV of the rows left out or changed; "" for none
  std::string data_dir;             // the outlines and the model; "" for the usual places
};

// The command line of import and its two commands.
struct ImportCommandLine {
  ImportOptions options;
  CLI::App* navdat = nullptr;       // import navdat
  CLI::App* ourairports = nullptr;  // import ourairports
};

ImportCommandLine import_line;

constexpr const char* kImportHelp =
    "Makes the data file OUT (what load writes) from other sources' lists:\n"
    "  navdat FILE...   the flight simulators' navaid list nav.dat (versions 810, 1100\n"
    "                   and 1200) and waypoint list fix.dat (600, 1100 and 1200);\n"
    "                   gzip-compressed or not\n"
    "  ourairports      OurAirports' airports.csv (--airports) and navaids.csv (--navaids)\n"
    "Records: A airport, N NDB (kHz), V VOR, D DME, T TACAN (MHz, a TACAN's channel as its\n"
    "paired VHF frequency), W waypoint (a fix, frequency 0, named IDENT,ST); a DME or\n"
    "TACAN on a VOR's ident within 0.05 degrees is that VOR's VD or VT. ILS parts,\n"
    "markers, locators, approach points and frequencies outside the bands are left out,\n"
    "as are rows outside --box LAT1,LAT2,LON1,LON2. The program's sort takes at most\n"
    "32,767 items (a record of two codes is two): the world's fixes are far more, so\n"
    "import a part. Names are TOWN,ST within 20 characters: without --country ST is\n"
    "each record's country (ISO 3166, US records US); --country CC (either case) keeps\n"
    "that country's records and its territories, ST the subdivision's ISO 3166-2 code\n"
    "after the country's (US-IN IN, DE-BY BY, AR-B B) in the countries listed below,\n"
    "else the country's code, a territory its own. A VOR keeps its own variation (one of\n"
    "180 to 360 degrees either way brought within 180); every other record takes the\n"
    "World Magnetic Model's at --date. A record load would refuse is left out. What was\n"
    "left out or changed is counted by reason on standard error, and listed row by row\n"
    "with --report.\n"
    "Exit status 0 when OUT is written; 2 on trouble, a malformed row as FILE:LINE: what\n"
    "is wrong, OUT then as it was.";

constexpr double kMetresPerFoot = 0.3048;

// The --country asked for, in capitals; a code that is no country's ends
// the run, naming the one meant where the mistake is a common one.
std::string country_asked(const std::string& text) {
  std::string code = text;
  for (char& c : code)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (code.empty() || known_country_code(code)) return code;
  const MeantCountry meant = country_meant_by(code);
  if (!meant.code.empty())
    fail("import: --country: '" + shown_value(text) + "' is not an ISO 3166-1 code: " +
         std::string(meant.name) + " is " + std::string(meant.code));
  fail("import: --country: '" + shown_value(text) +
       "' is not an ISO 3166-1 country code (US, CA, DE)");
}

template <std::size_t N>
std::string_view code_view(const std::array<char, N>& code) {
  return std::string_view(code.data(), std::strlen(code.data()));
}

// Loads the outlines and the model, and reads the date; trouble ends the run.
double prepare_geo(const ImportOptions& options) {
  std::string error;
  // The binary form where the folder has it, else the GeoJSON it is made from.
  std::string regions = data_file_path(options.data_dir, regions_binary_file_name, error);
  if (regions.empty()) regions = data_file_path(options.data_dir, regions_file_name, error);
  if (regions.empty() || !regions_load(regions, error)) fail("import: " + error);
  const std::string magnetic = data_file_path(options.data_dir, magnetic_folder_name, error);
  if (magnetic.empty() || !magnetic_model_load(magnetic, error)) fail("import: " + error);
  double year = 0;
  if (!decimal_year_of(options.date, year))
    fail("import: --date: '" + shown_value(options.date) + "' is not a date YYYY-MM-DD");
  if (year < magnetic_model_min_year() || year >= magnetic_model_max_year())
    fail("import: --date: " + options.date + " is outside the years of the magnetic model (" +
         std::to_string(static_cast<int>(magnetic_model_min_year())) + " to " +
         std::to_string(static_cast<int>(magnetic_model_max_year()) - 1) + ")");
  return year;
}

// True when the region of a row's position goes into its code
// (region_of_row): every row but one whose list's country wins and needs
// no subdivision of the outlines.
bool uses_position_region(const ImportRow& row) {
  if (!row.list_region_first || row.country[0] == '\0') return true;
  const std::string_view country = code_view(row.country);
  return region_has_subdivisions(country) &&
         !region_is_subdivision(country, code_view(row.subdivision));
}

// The country and subdivision a row is in: the list's own where it gives
// them and they win (airports; its subdivision where it is one the
// outlines have, else the outlines' where the position lies in the
// country, else the country's outlined subdivision nearest within
// guess_limit_nm), else the outlines', else the list's country alone;
// where the list names none, the region of the outline nearest within
// guess_limit_nm, marked on the row as guessed (an offshore platform, an
// island too small for the outlines). An airport's own codes then settle
// the side of a border it lies by (code_regions.h): the country where the
// list names none, the subdivision where it names none. place is the
// region of the row's position, looked up where uses_position_region says
// so.
RegionCode region_of_row(ImportRow& row, const RegionCode& place) {
  RegionCode code;
  if (row.list_region_first && row.country[0] != '\0') {
    std::copy(row.country.begin(), row.country.end(), code.country.begin());
    const std::string_view country = code_view(code.country);
    if (!region_has_subdivisions(country)) return code;
    if (region_is_subdivision(country, code_view(row.subdivision))) {
      std::copy(row.subdivision.begin(), row.subdivision.end(), code.subdivision.begin());
    } else {
      if (place.country == code.country && place.subdivision[0] != '\0') {
        code.subdivision = place.subdivision;
      } else {
        double nm = 0;
        code.subdivision =
            region_nearest_subdivision(row.lat, row.lon, country, guess_limit_nm, nm);
      }
      code.subdivision = subdivision_by_letters(row.lat, row.lon, code, code_view(row.local));
    }
    return code;
  }
  code = place;
  if (code.country[0] == '\0' && row.country[0] != '\0') {
    std::copy(row.country.begin(), row.country.end(), code.country.begin());
    return code;
  }
  if (code.country[0] == '\0') {
    double nm = 0;
    code = region_nearest(row.lat, row.lon, guess_limit_nm, nm);
    if (code.country[0] != '\0') {
      mark_change(row, ImportReason::region_guessed);
      row.guessed_nm = static_cast<std::uint16_t>(std::lround(nm));
    }
  }
  code = region_by_nationality(row.lat, row.lon, code, code_view(row.icao));
  code.subdivision = subdivision_by_letters(row.lat, row.lon, code, code_view(row.local));
  return code;
}

// The region of the position of each kept row that uses it, by row (empty
// codes for the others), looked up all at once.
std::vector<RegionCode> position_regions() {
  std::vector<RegionPlace> places;
  places.reserve(import_rows.size());
  for (const ImportRow& row : import_rows)
    if (row.kept && uses_position_region(row)) places.push_back({row.lat, row.lon});
  std::vector<RegionCode> found(places.size());
  regions_of(places, found);
  std::vector<RegionCode> regions(import_rows.size());
  std::size_t next = 0;
  for (std::size_t i = 0; i < import_rows.size(); ++i)
    if (import_rows[i].kept && uses_position_region(import_rows[i])) regions[i] = found[next++];
  return regions;
}

// The --box asked for, as the filters take it; one with nothing in it
// lets every row through. Bad text ends the run.
RecordFilter box_asked(const std::string& text) {
  RecordFilter box;
  if (text.empty()) return box;
  if (const char* wrong = parse_box_filter(text, box)) fail("import: --box: " + std::string(wrong));
  return box;
}

// Leaves out each row outside the box, before the regions are looked up.
void keep_rows_in_box(const RecordFilter& box) {
  if (!box.has_box) return;
  for (ImportRow& row : import_rows) {
    if (!row.kept || position_within(box, row.lat, row.lon)) continue;
    row.kept = false;
    report_row(ImportReason::outside_box, row.file, row.line, row.ident_view());
  }
}

// Sets each kept row's state code, or leaves the row out (import_report.h).
// A row in the country's outline but away from all its subdivisions' takes
// the nearest of them within guess_limit_nm.
void assign_states(const std::string& country) {
  const bool by_state = !country.empty() && region_has_subdivisions(country);
  const std::vector<RegionCode> places = position_regions();
  for (std::size_t i = 0; i < import_rows.size(); ++i) {
    ImportRow& row = import_rows[i];
    if (!row.kept) continue;
    RegionCode region = region_of_row(row, places[i]);
    const std::string_view in = code_view(region.country);
    if (by_state && in == country && region.subdivision[0] == '\0') {
      double nm = 0;
      region.subdivision =
          region_nearest_subdivision(row.lat, row.lon, country, guess_limit_nm, nm);
    }
    std::string_view state;
    ImportReason out = ImportReason::no_country;
    if (in.empty()) {
      // in no country: left out
    } else if (country.empty()) {
      state = in;
    } else if (in == country) {
      state = by_state ? code_view(region.subdivision) : in;
      out = ImportReason::no_state;
    } else if (country_of_territory(in) == country) {
      state = in;
    } else {
      out = ImportReason::other_country;
    }
    // One or two characters: a subdivision's code (AR-B's "B", JP-13's
    // "13") or a country's.
    if (state.empty() || state.size() > kStateWidth) {
      row.kept = false;
      report_row(out, row.file, row.line, row.ident_view());
      continue;
    }
    std::copy(state.begin(), state.end(), row.state.begin());
  }
}

// Sets the real at offset to value; a value a record cannot hold is set in
// unstored as load would refuse it, the real left 0.
void put_real(NavaidRecord& rec, std::size_t offset, double value, Field field,
              RecordDoubt& unstored) {
  PackedReal real;
  const RealEncodeResult result = encode_real(value, real);
  if (result == RealEncodeResult::ok)
    set_record_real(rec, offset, real);
  else if (unstored.what == nullptr)
    unstored = {field, real_encode_problem(result)};
}

void put_position(NavaidRecord& rec, std::size_t offset, double degrees) {
  PositionText position;
  position.whole = std::trunc(degrees);
  position.fraction = degrees - position.whole;
  std::int16_t whole = 0;
  PackedReal minutes;
  if (encode_position(position, whole, minutes) != RealEncodeResult::ok) return;
  set_record_int16(rec, offset, whole);
  set_record_real(rec, offset + 2, minutes);
}

// Sets the variation of rec, east positive: degrees to one decimal, the
// direction apart (E for none); a value it cannot hold is set in unstored.
void put_variation(NavaidRecord& rec, double variation, RecordDoubt& unstored) {
  const double tenths = std::round(std::fabs(variation) * 10) / 10;
  put_real(rec, rf::kVariation, tenths, Field::var, unstored);
  set_field_chars(rec, field_bytes(Field::var_dir), variation < 0 && tenths != 0 ? "W" : "E");
}

// The record of a kept row, its variation east positive; a value it cannot
// hold is set in unstored. The readers keep positions and frequencies
// within what a record holds.
NavaidRecord record_of(const ImportRow& row, RecordDoubt& unstored) {
  NavaidRecord rec;
  set_field_chars(rec, field_bytes(Field::ident), row.ident_view());
  set_field_chars(rec, field_bytes(Field::type),
                  std::string_view(row.type.data(), row.type.size()));
  put_real(rec, rf::kFrequency, row.frequency, Field::freq, unstored);
  std::array<char, rf::kNameWidth> name{};
  const std::string_view town = row.town.size > 0 ? row.town.view() : row.ident_view();
  const std::size_t length = record_name(town, code_view(row.state), name);
  set_field_chars(rec, field_bytes(Field::name), std::string_view(name.data(), length));
  put_position(rec, rf::kLatDegrees, row.lat);
  put_position(rec, rf::kLonDegrees, row.lon);
  put_variation(rec, row.variation, unstored);
  set_record_int16(rec, rf::kElevation, static_cast<std::int16_t>(row.elevation_ft));
  return rec;
}

// Brings a VOR's own variation beyond 180 degrees and within 360 either way
// (356.7 E, as some lists give 3.3 W) within 180, marking the row so. One
// beyond 360 is kept as it is, for load's rules to refuse.
void fold_own_variations() {
  for (ImportRow& row : import_rows) {
    if (!row.kept || !row.has_variation) continue;
    if (std::fabs(row.variation) > 180 && std::fabs(row.variation) <= 360) {
      row.variation += row.variation > 0 ? -360 : 360;
      mark_change(row, ImportReason::variation_folded);
    }
  }
}

// Holds the record of each kept row to the rules load holds a row to (a
// value a record can store, record_rules.h's doubts): a row whose record
// load would refuse is left out, reported with the first refusal. The
// model's variations, within 180 degrees, are no matter to the rules: a
// row without its own is held to them with 0. The records of the rows kept
// go into by_row, by row, for the variations to come.
void leave_out_refused(std::vector<NavaidRecord>& by_row) {
  by_row.assign(import_rows.size(), NavaidRecord{});
  for (std::size_t i = 0; i < import_rows.size(); ++i) {
    ImportRow& row = import_rows[i];
    if (!row.kept) continue;
    RecordDoubt refusal{};
    by_row[i] = record_of(row, refusal);
    if (const RecordDoubts doubts = record_doubts(by_row[i]);
        refusal.what == nullptr && doubts.count > 0)
      refusal = doubts.list[0];
    if (refusal.what == nullptr) continue;
    row.kept = false;
    report_refused(row.file, row.line, row.ident_view(), refusal);
  }
}

// Ident and facility codes, then name, then position: the order of the keys
// the program's merge and index go by.
bool record_less(const NavaidRecord& a, const NavaidRecord& b) {
  const int key = std::memcmp(a.bytes.data(), b.bytes.data(), rf::kFrequency);
  if (key != 0) return key < 0;
  const int name =
      std::memcmp(a.bytes.data() + rf::kName, b.bytes.data() + rf::kName, rf::kNameWidth);
  if (name != 0) return name < 0;
  return std::memcmp(a.bytes.data() + rf::kLatDegrees, b.bytes.data() + rf::kLatDegrees,
                     rf::kVariation - rf::kLatDegrees) < 0;
}

int import_lists(const ImportOptions& options) {
  const std::string country = country_asked(options.country);
  const RecordFilter box = box_asked(options.box);
  const double year = prepare_geo(options);
  reset_import_rows();
  reset_import_report();
  set_report_country(country);

  // The outputs first: their refusals (an input named as an output among
  // them) come before a byte is read.
  const std::vector<std::string> inputs =
      options.source == ImportSource::navdat
          ? options.navdat_files
          : std::vector<std::string>{options.airports_name, options.navaids_name};
  for (const std::string& name : inputs)
    if (!name.empty()) note_input(name);
  begin_data_output(options.out_name);
  std::FILE* report = options.report_name.empty() ? nullptr : open_output(options.report_name);

  if (options.source == ImportSource::navdat) {
    for (const std::string& name : options.navdat_files) read_navdat(name);
  } else {
    if (!options.airports_name.empty())
      read_ourairports_airports(options.airports_name, options.airport_types);
    if (!options.navaids_name.empty()) read_ourairports_navaids(options.navaids_name);
  }
  keep_rows_in_box(box);
  assign_states(country);
  drop_repeated_rows();
  fold_own_variations();
  // Before the folding, so that a DME folds only into a VOR that is kept.
  std::vector<NavaidRecord> by_row;
  leave_out_refused(by_row);
  fold_dmes_into_vors();

  // Each kept row's record as record_of makes it: the one held to the
  // rules, with the facility codes the folding gave a VOR and the model's
  // variation where the row has none of its own.
  std::vector<NavaidRecord> records;
  records.reserve(import_rows.size());
  for (std::size_t i = 0; i < import_rows.size(); ++i) {
    ImportRow& row = import_rows[i];
    if (!row.kept) continue;
    NavaidRecord& rec = by_row[i];
    set_field_chars(rec, field_bytes(Field::type),
                    std::string_view(row.type.data(), row.type.size()));
    if (!row.has_variation) {
      row.variation = declination_deg(row.lat, row.lon, year, row.elevation_ft * kMetresPerFoot);
      RecordDoubt unstored{};
      put_variation(rec, row.variation, unstored);
    }
    records.push_back(rec);
  }
  report_row_changes();
  std::stable_sort(records.begin(), records.end(), record_less);

  for (const NavaidRecord& rec : records) put_data_record(rec);
  finish_data_output();
  if (report != nullptr) write_import_report(report);
  // Said once the outputs are in place: a commit that fails writes nothing.
  const int status = finish(kExitOk);
  warn(counted(records.size(), "record") + " written to " + shown_output_name(options.out_name));
  warn(import_summary());
  return status;
}

}  // namespace

void declare_import(CLI::App& command) {
  ImportOptions& options = import_line.options;
  command.require_subcommand(1);
  command.footer(kImportHelp);
  import_line.navdat = command.add_subcommand(
      "navdat", "Import the navaids of nav.dat lists and the fixes of fix.dat lists");
  import_line.navdat
      ->add_option("FILE", options.navdat_files,
                   "nav.dat or fix.dat, gzip-compressed or not, - for standard input")
      ->required();
  import_line.ourairports =
      command.add_subcommand("ourairports", "Import OurAirports' airports and navaids");
  CLI::App* ourairports = import_line.ourairports;
  ourairports->add_option("--airports", options.airports_name, "airports.csv");
  ourairports->add_option("--navaids", options.navaids_name, "navaids.csv");
  std::vector<std::string> airport_types;
  for (std::string_view t : kOurAirportsTypes) airport_types.emplace_back(t);
  takes_words(ourairports->add_option(
                  "--airport-types", options.airport_types,
                  "Airport types to keep, comma-separated (default large_airport,medium_airport)"),
              airport_types);
  for (CLI::App* source : {import_line.navdat, ourairports}) {
    source->add_option("-o,--output", options.out_name, "Data file to write, - for standard output")
        ->required();
    takes_text(source->add_option(
        "--country", options.country,
        "Only this country's records (ISO 3166-1 code, either case), by state or province"));
    takes_text(source->add_option("--box", options.box,
                                  "Only the rows within LAT1,LAT2,LON1,LON2, the southern first"));
    takes_text(source->add_option(
        "--date", options.date, "Date of the magnetic variation, YYYY-MM-DD (default 2026-01-01)"));
    source->add_option("--report", options.report_name,
                       "CSV listing each row left out or changed, with its line");
    takes_folder(source->add_option("--data", options.data_dir,
                                    "Folder of the region outlines and the magnetic model"));
    source->footer(std::string(kImportHelp) + "\nCountries by subdivision with --country:\n" +
                   subdivided_countries_text(80, "  "));
  }
}

int run_import() {
  ImportOptions& options = import_line.options;
  if (import_line.ourairports->parsed()) {
    options.source = ImportSource::ourairports;
    if (options.airports_name.empty() && options.navaids_name.empty())
      fail("import ourairports: give --airports, --navaids or both (see navtool import --help)");
    require_one_stdin("import", {options.airports_name, options.navaids_name});
  } else {
    require_one_stdin("import", options.navdat_files);
  }
  return import_lists(options);
}

}  // namespace navtool
