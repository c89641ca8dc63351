// navtool: a companion of the program for the files it keeps. It makes data
// files from CSV and shows, compares, checks, counts and maps data and
// index files, with the same record and real formats as the program.
// It keeps the habits of Unix tools: "-" for standard input, status 1 for
// differences or problems found, and messages that begin "navtool: ".
#include <CLI/CLI.hpp>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "navtool/commands/commands.h"
#include "navtool/formats/ourairports_reader.h"
#include "navtool/geo/subdivided_countries.h"
#include "navtool/run/fatal_signals.h"
#include "navtool/run/terminal_text.h"
#include "navtool/run/tool_exit.h"

namespace {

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
    "Fields holding a comma, a quote or edge spaces are written in double quotes.\n"
    "CSV - is standard input, OUT - standard output. OUT is replaced only when\n"
    "every row is good; a bad row is reported as CSV:LINE: field: what is wrong,\n"
    "with exit status 2.";

constexpr const char* kCheckHelp =
    "Reports blocks, records and empty slots, and as problems: slots beginning with\n"
    "0x14 or a space, a size that is not whole 255-byte blocks, non-zero bytes after\n"
    "the five slots of a block, records of one key (ident and facility code) that U\n"
    "cannot tell apart (no state code, or the same state and position), impossible\n"
    "positions, each doubt load has about a record (a type that is not one or two\n"
    "capitals, a frequency outside its kind's band, a variation beyond 180 or\n"
    "without E or W: what load --lenient lets in), and a file that looks like an\n"
    "index file. Keys held by more than one record that U tells apart by state and\n"
    "position are counted on standard error.\n"
    "Exit status 1 when there is a problem, 2 when a file cannot be read.";

constexpr const char* kDiffHelp =
    "Compares the records one facility code at a time, as U sorts them, so a record\n"
    "of two codes and its two one-code records are the same. Pairs them as U does:\n"
    "by key (ident and code), then by state code, then by position (the nearest where\n"
    "none is equal). Writes CSV rows change,ident,type,field,old,new: 'added' and\n"
    "'removed' for records in one file only, and one 'changed' row for each field\n"
    "that differs, with both values; --summary writes the counts instead.\n"
    "Exit status 0 when the files hold the same records, 1 when they differ.";

constexpr const char* kDeltaHelp =
    "Writes the update file that U turns OLD into NEW with, one facility code a\n"
    "record: an added or changed record as itself, a removed one as a deletion\n"
    "(*DELETE,ST at its position). A change U cannot be told (a record it cannot\n"
    "tell from the others of its key by state and position, or one added under a\n"
    "key that OLD holds) is reported on standard error and left out, with exit\n"
    "status 1.";

constexpr const char* kMapHelp =
    "Draws the records as the chart symbols of their kinds (airport, VOR, VOR-DME,\n"
    "VORTAC, NDB, DME, TACAN) with a legend that counts them, a graticule, a title\n"
    "and, when few enough, labels such as SEA 116.8. The view is the box of the\n"
    "positions with a margin (-180 to 180 for data all round the globe), or the\n"
    "--box. Beneath are the countries and US states that navtool ships, or the\n"
    "polygons and lines of the GeoJSON file --outline names; --no-outline draws\n"
    "none. An output name ending .html gives one page to open in a browser, with\n"
    "nothing to fetch: drag to pan, the wheel or + and - to zoom, a click for a\n"
    "record's fields, a search by ident or name, and the kinds shown or hidden.";

constexpr const char* kFilterHelp =
    "Filters (a record must pass every one given):\n"
    "  --ident SEA or 'K*'      the ident, exact or a pattern (* any run, ? any one,\n"
    "                           [A-C] one of a set); letters match either case\n"
    "  --type V,VD,N            the whole facility type, one of these ('V*': any VOR)\n"
    "  --state WA,OR            the state code (after the comma of the name)\n"
    "  --name 'SPRINGFIELD*'    the name or its town before the comma, a pattern\n"
    "  --freq 108.0-112.0       a frequency range, both ends included, or one: 365\n"
    "  --box LAT1,LAT2,LON1,LON2  decimal degrees, the southern latitude first; a\n"
    "                           first longitude east of the second crosses the date line\n"
    "  --near LAT,LON or IDENT  order by great-circle distance from the point (or the\n"
    "                           record of that ident) and add the columns distance_nm,\n"
    "                           bearing_true and bearing_mag: the bearing from the\n"
    "                           record to the point, true and by the record's own\n"
    "                           variation (for a VOR, the radial the point is on)\n"
    "  --radius NM              with --near: at most NM nautical miles away\n"
    "  --nearest N              with --near: the N nearest";

// The texts of the filter options, checked once the command line is read.
struct FilterTexts {
  std::string ident, type, state, name, freq, box, near;
  double radius = std::numeric_limits<double>::quiet_NaN();  // NaN: not given
  long nearest = std::numeric_limits<long>::min();           // min: not given
};

void add_filter_options(CLI::App* command, FilterTexts& texts) {
  command->add_option("--ident", texts.ident, "Ident, exact or a pattern ('K*')");
  command->add_option("--type", texts.type, "Facility types, as in V,VD,N");
  command->add_option("--state", texts.state, "State codes, as in WA,OR");
  command->add_option("--name", texts.name, "Name or town, a pattern ('SPRING*')");
  command->add_option("--freq", texts.freq, "Frequencies LOW-HIGH, as in 108.0-112.0");
  command->add_option("--box", texts.box, "LAT1,LAT2,LON1,LON2 in decimal degrees");
  command->add_option("--near", texts.near, "LAT,LON or IDENT: nearest first, with distances");
  command->add_option("--radius", texts.radius, "With --near: within NM nautical miles");
  command->add_option("--nearest", texts.nearest, "With --near: the N nearest");
}

// Fails with "COMMAND: --OPTION: what is wrong".
void check_filter(const std::string& command, const char* option, const char* wrong) {
  if (wrong != nullptr) navtool::fail(command + ": " + option + ": " + wrong);
}

navtool::Selection selection_of(const std::string& command, const FilterTexts& texts) {
  navtool::Selection selection;
  navtool::RecordFilter& filter = selection.filter;
  filter.ident = texts.ident;
  filter.name = texts.name;
  if (!texts.type.empty())
    check_filter(command, "--type", navtool::parse_type_filter(texts.type, filter));
  if (!texts.state.empty())
    check_filter(command, "--state", navtool::parse_state_filter(texts.state, filter));
  if (!texts.freq.empty())
    check_filter(command, "--freq", navtool::parse_freq_filter(texts.freq, filter));
  if (!texts.box.empty())
    check_filter(command, "--box", navtool::parse_box_filter(texts.box, filter));
  navtool::NearQuery& near = selection.near;
  if (!texts.near.empty()) check_filter(command, "--near", navtool::parse_near(texts.near, near));
  if (!std::isnan(texts.radius)) {
    if (!near.active) navtool::fail(command + ": --radius needs --near");
    if (!(texts.radius >= 0))
      navtool::fail(command + ": --radius: must be 0 or more nautical miles");
    near.has_radius = true;
    near.radius_nm = texts.radius;
  }
  if (texts.nearest != std::numeric_limits<long>::min()) {
    if (!near.active) navtool::fail(command + ": --nearest needs --near");
    if (texts.nearest < 1) navtool::fail(command + ": --nearest: must be 1 or more");
    near.nearest = static_cast<std::size_t>(texts.nearest);
  }
  return selection;
}

// The record formats, as --format takes them.
std::vector<std::string> record_format_names() {
  std::vector<std::string> names;
  for (const auto& [name, format] : navtool::kRecordFormatNames) names.emplace_back(name);
  return names;
}

navtool::RecordFormat record_format_of(const std::string& name) {
  for (const auto& [known, format] : navtool::kRecordFormatNames)
    if (known == name) return format;
  return navtool::RecordFormat::csv;
}

constexpr const char* kRecordFormatsHelp =
    "csv (the default), tsv, json, ndjson, geojson, geojsonseq, kml or gpx";

constexpr const char* kDumpHelp =
    "One record per non-empty slot in file order (with --near, nearest first). CSV\n"
    "and TSV have the columns load reads, so load of a dump gives back the same file;\n"
    "JSON has one object of the same fields per record, NDJSON one such object a\n"
    "line, GeoJSON a FeatureCollection of Points at [lon, lat] with the fields as\n"
    "properties, GeoJSONSeq those Features as an RFC 8142 text sequence (each after\n"
    "an RS character); numbers carry the digits of the CSV. KML has a placemark and\n"
    "GPX a waypoint per record, named by the ident.\n";

constexpr const char* kImportHelp =
    "Makes the data file OUT (what load writes) from other sources' lists:\n"
    "  navdat FILE...   the flight simulators' navaid list nav.dat (versions 810, 1100\n"
    "                   and 1200; gzip-compressed or not)\n"
    "  ourairports      OurAirports' airports.csv (--airports) and navaids.csv (--navaids)\n"
    "Records: A airport, N NDB (kHz), V VOR, D DME, T TACAN (MHz, a TACAN's channel as its\n"
    "paired VHF frequency); a DME or TACAN on a VOR's ident within 0.05 degrees is that\n"
    "VOR's VD or VT. ILS parts, markers, locators, approach points and frequencies\n"
    "outside the bands are left out. Names are TOWN,ST within 20 characters: without\n"
    "--country ST is each record's country (ISO 3166, US records US); --country CC keeps\n"
    "that country's records and its territories, ST the subdivision's ISO 3166-2 code\n"
    "after the country's (US-IN IN, DE-BY BY, AR-B B) in the countries listed below,\n"
    "else the country's code, a territory its own. A VOR keeps its own variation;\n"
    "every other record takes the World Magnetic Model's at --date. What was left out or\n"
    "changed is counted by reason on standard error, and listed row by row with --report.\n"
    "Exit status 0 when OUT is written; 2 on trouble, a malformed row as FILE:LINE: what\n"
    "is wrong, OUT then as it was.";

// The command (or, for a command with commands of its own, such as import,
// the second word's) whose options the words after it must be.
CLI::App* command_of_words(CLI::App* sub, int argc, char** argv, int& first_option) {
  first_option = 2;
  if (argc < 3 || sub->get_subcommands({}).empty()) return sub;
  for (CLI::App* candidate : sub->get_subcommands({}))
    if (candidate->get_name() == argv[2]) {
      first_option = 3;
      return candidate;
    }
  return sub;
}

// The first word must name a command and every option one its command
// (or the command's own command) knows; CLI11 alone would only say that a command is required.
void require_known_words(CLI::App& app, int argc, char** argv) {
  if (argc < 2) return;
  const std::string first = argv[1];
  CLI::App* sub = nullptr;
  for (CLI::App* candidate : app.get_subcommands({}))
    if (candidate->get_name() == first) sub = candidate;
  if (sub == nullptr) {
    if (first.size() > 1 && first[0] == '-') {
      if (app.get_option_no_throw(first.substr(0, first.find('='))) != nullptr) return;
      navtool::fail("unknown option '" + first + "' (see navtool --help)");
    }
    navtool::fail("unknown command '" + first + "' (see navtool --help)");
  }
  int from = 2;
  CLI::App* command = command_of_words(sub, argc, argv, from);
  const std::string words = from == 3 ? first + " " + argv[2] : first;
  for (int i = from; i < argc; ++i) {
    const std::string word = argv[i];
    if (word == "--") return;
    if (word.size() < 2 || word[0] != '-' || (word[1] >= '0' && word[1] <= '9'))
      continue;  // a value
    const std::string name = word[1] == '-' ? word.substr(0, word.find('=')) : word.substr(0, 2);
    if (command->get_option_no_throw(name) == nullptr)
      navtool::fail(words + ": unknown option '" + word + "' (see navtool " + words + " --help)");
  }
}

// Standard input can be read once: at most one "-" among the inputs.
void require_one_stdin(const std::string& command, const std::vector<std::string>& inputs) {
  int dashes = 0;
  for (const std::string& name : inputs) dashes += name == "-";
  if (dashes > 1) navtool::fail(command + ": standard input (-) can be read only once");
}

// The help or version text is the whole of the run: a write that fails
// (a full device, a closed pipe) is status 1, as other tools have it.
int finish_help(int status) {
  std::cout.flush();
  const bool written = std::cout.good() && std::fflush(stdout) == 0 && !std::ferror(stdout);
  if (written) return status;
  navtool::warn(navtool::system_message("standard output", "cannot write", errno));
  return 1;
}

int run(int argc, char** argv);

}  // namespace

int main(int argc, char** argv) {
  navtool::catch_fatal_signals();
  navtool::guard_terminal_output();
  try {
    return run(argc, argv);
  } catch (const std::bad_alloc&) {
    navtool::fail("out of memory");
  }
}

namespace {

int run(int argc, char** argv) {
  CLI::App app{
      "Make, import, show, compare, check, count and map the data and index files of Orvane.",
      "navtool"};
  app.set_version_flag("-V,--version", "navtool " ORVANE_VERSION);
  app.require_subcommand(1);
  app.footer(
      "FILE - is standard input.\n"
      "Exit status: 0 done, 1 differences (diff) or problems (check) found or changes\n"
      "left out (delta), 2 trouble.");

  std::string file, csv, out, old_file, new_file, dump_format = "csv", load_format,
                                                  stats_format = "table", shell;
  FilterTexts filter_texts;
  std::vector<std::string> files;
  long max_problems = 20;
  bool summary = false;
  navtool::LoadOptions load_options;
  navtool::MapOptions map_options;

  CLI::App* dump =
      app.add_subcommand("dump", "Write the records of a data file as CSV, JSON, KML, GPX, ...");
  dump->add_option("FILE", file, "Data file")->required();
  dump->add_option("-f,--format", dump_format, kRecordFormatsHelp)
      ->check(CLI::IsMember(record_format_names()));
  add_filter_options(dump, filter_texts);
  dump->footer(std::string(kDumpHelp) + kFilterHelp);

  CLI::App* find = app.add_subcommand("find", "Write the records of data files that pass filters");
  find->add_option("FILE", files, "Data files")->required();
  find->add_option("-f,--format", dump_format, kRecordFormatsHelp)
      ->check(CLI::IsMember(record_format_names()));
  add_filter_options(find, filter_texts);
  find->footer(
      std::string("As dump, of the records of every FILE that pass the filters; then the number\n"
                  "found on standard error.\n") +
      kFilterHelp);

  CLI::App* load =
      app.add_subcommand("load", "Build a data file (master or update) from CSV or TSV");
  load->add_option("CSV", csv, "CSV or TSV file, - for standard input")->required();
  load->add_option("OUT", out, "Data file to write, - for standard output")->required();
  load->add_option("-f,--format", load_format,
                   "csv or tsv (the default: tsv for a name ending .tsv)")
      ->check(CLI::IsMember({"csv", "tsv"}));
  load->add_flag("-u,--upper-case", load_options.fold_case,
                 "Upper-case ident, type and var_dir instead of refusing lower case");
  load->add_flag("--lenient", load_options.lenient,
                 "Load records in doubt (type, frequency band, variation) with a warning");
  load->footer(kLoadHelp);

  CLI::App* index = app.add_subcommand("index", "Write the idents of an index file, one a line");
  index->add_option("FILE", file, "Index file")->required();
  index->footer(
      "FILE - is standard input. Entry k is the ident of record k of the data file\n"
      "written with it; trailing spaces are dropped.\n"
      "Exit status: 0 done, 2 trouble (a file that cannot be read or is not whole\n"
      "255-byte blocks).");

  CLI::App* diff =
      app.add_subcommand("diff", "Write the differences between two data files as CSV");
  diff->add_option("OLD", old_file, "Data file before")->required();
  diff->add_option("NEW", new_file, "Data file after")->required();
  diff->add_flag("-s,--summary", summary, "Count the added, removed and changed records, by field");
  diff->footer(kDiffHelp);

  CLI::App* delta =
      app.add_subcommand("delta", "Write the update file that turns one data file into another");
  delta->add_option("OLD", old_file, "Master file before")->required();
  delta->add_option("NEW", new_file, "Master file after")->required();
  delta->add_option("-o,--output", out, "Update file to write, - for standard output")->required();
  delta->footer(kDeltaHelp);

  CLI::App* check = app.add_subcommand("check", "Look for damage in data files");
  check->add_option("FILE", files, "Data files")->required();
  check->add_option("-m,--max-problems", max_problems,
                    "List at most N problems a file (default 20)");
  check->footer(kCheckHelp);

  CLI::App* stats =
      app.add_subcommand("stats", "Count the records of data files by facility and state");
  stats->add_option("FILE", files, "Data files")->required();
  stats->add_option("-f,--format", stats_format, "table (the default) or json")
      ->check(CLI::IsMember({"table", "json"}));
  add_filter_options(stats, filter_texts);
  stats->footer(
      std::string("For each file: blocks, records, empty slots, records by facility code (a\n"
                  "record of two types counts for each) and by state code, the box of the\n"
                  "positions, and the record keys that more than one record has. With\n"
                  "filters, the records counted are those that pass them.\n") +
      kFilterHelp);

  CLI::App* map =
      app.add_subcommand("map", "Draw the records of data files as an SVG map or an HTML page");
  map->add_option("FILE", files, "Data files")->required();
  map->add_option("-o,--output", map_options.out_name,
                  "SVG file to write (an HTML page for a name ending .html), - for standard output")
      ->required();
  map->add_option("--outline", map_options.outline_name, "GeoJSON of outlines to draw beneath");
  map->add_flag("--no-outline", map_options.no_outline, "Draw no outline beneath");
  add_filter_options(map, filter_texts);
  map->footer(std::string(kMapHelp) + "\n" + kFilterHelp);

  navtool::ImportOptions import_options;
  CLI::App* import =
      app.add_subcommand("import", "Build a data file from nav.dat or OurAirports' lists");
  import->require_subcommand(1);
  import->footer(kImportHelp);
  CLI::App* navdat = import->add_subcommand("navdat", "Import the navaids of nav.dat lists");
  navdat
      ->add_option("FILE", import_options.navdat_files,
                   "nav.dat or nav.dat.gz, - for standard input")
      ->required();
  CLI::App* ourairports =
      import->add_subcommand("ourairports", "Import OurAirports' airports and navaids");
  ourairports->add_option("--airports", import_options.airports_name, "airports.csv");
  ourairports->add_option("--navaids", import_options.navaids_name, "navaids.csv");
  std::vector<std::string> airport_types;
  for (std::string_view t : navtool::kOurAirportsTypes) airport_types.emplace_back(t);
  ourairports
      ->add_option("--airport-types", import_options.airport_types,
                   "Airport types to keep, comma-separated (default large_airport,medium_airport)")
      ->delimiter(',')
      ->check(CLI::IsMember(airport_types));
  for (CLI::App* source : {navdat, ourairports}) {
    source
        ->add_option("-o,--output", import_options.out_name,
                     "Data file to write, - for standard output")
        ->required();
    source->add_option("--country", import_options.country,
                       "Only this country's records (ISO 3166 code), by state or province");
    source->add_option("--date", import_options.date,
                       "Date of the magnetic variation, YYYY-MM-DD (default 2026-01-01)");
    source->add_option("--report", import_options.report_name,
                       "CSV listing each row left out or changed, with its line");
    source->add_option("--data", import_options.data_dir,
                       "Folder of the region outlines and the magnetic model");
    source->footer(std::string(kImportHelp) + "\nCountries by subdivision with --country:\n" +
                   navtool::subdivided_countries_text(80, "  "));
  }

  CLI::App* completion = app.add_subcommand("completion", "Write a shell completion script");
  completion->add_option("SHELL", shell, "bash")->required()->check(CLI::IsMember({"bash"}));
  completion->footer("Use it with: source <(navtool completion bash)");

  require_known_words(app, argc, argv);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() == 0)
      return finish_help(app.exit(e));  // help and version, on standard output
    std::string command = argc > 1 && argv[1][0] != '-' ? std::string(argv[1]) : "";
    if (argc > 2 && command == "import" && (*navdat || *ourairports))
      command += " " + std::string(argv[2]);
    navtool::warn((command.empty() ? "" : command + ": ") + e.what() + " (see navtool " +
                  (command.empty() ? "" : command + " ") + "--help)");
    return navtool::kExitTrouble;
  }
  if (*dump) {
    navtool::Selection selection = selection_of("dump", filter_texts);
    return navtool::dump_command(file, record_format_of(dump_format), selection);
  }
  if (*find) {
    require_one_stdin("find", files);
    navtool::Selection selection = selection_of("find", filter_texts);
    return navtool::find_command(files, record_format_of(dump_format), selection);
  }
  if (*load) {
    load_options.tsv = load_format.empty() ? csv.ends_with(".tsv") : load_format == "tsv";
    return navtool::load_command(csv, out, load_options);
  }
  if (*index) return navtool::index_command(file);
  if (*diff) {
    require_one_stdin("diff", {old_file, new_file});
    return navtool::diff_command(old_file, new_file, summary);
  }
  if (*delta) {
    require_one_stdin("delta", {old_file, new_file});
    return navtool::delta_command(old_file, new_file, out);
  }
  if (*check) {
    require_one_stdin("check", files);
    if (max_problems < 0) navtool::fail("check: --max-problems: must be 0 or more");
    return navtool::check_command(files, max_problems);
  }
  if (*stats) {
    require_one_stdin("stats", files);
    return navtool::stats_command(files, stats_format == "json",
                                  selection_of("stats", filter_texts));
  }
  if (*map) {
    require_one_stdin("map", files);
    if (map_options.no_outline && !map_options.outline_name.empty())
      navtool::fail("map: --outline and --no-outline: give one");
    navtool::Selection selection = selection_of("map", filter_texts);
    return navtool::map_command(files, map_options, selection);
  }
  if (*import) {
    if (*ourairports) {
      import_options.source = navtool::ImportSource::ourairports;
      if (import_options.airports_name.empty() && import_options.navaids_name.empty())
        navtool::fail(
            "import ourairports: give --airports, --navaids or both (see navtool import --help)");
      require_one_stdin("import", {import_options.airports_name, import_options.navaids_name});
    } else {
      require_one_stdin("import", import_options.navdat_files);
    }
    return navtool::import_command(import_options);
  }
  return navtool::completion_command();
}

}  // namespace
