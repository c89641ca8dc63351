// navtool: a companion of the program for the files it keeps. It makes data
// files from CSV and shows, compares, checks, counts and maps data and
// index files, with the same record and real formats as the program.
// It keeps the habits of Unix tools: "-" for standard input, status 1 for
// differences or problems found, and messages that begin "navtool: ".
#include <CLI/CLI.hpp>

#include <charconv>
#include <map>
#include <string>
#include <vector>

#include "navtool/commands/commands.h"
#include "navtool/data/tool_exit.h"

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
    "A name beginning with *D makes a deletion record: in an update file it deletes\n"
    "the master record of the same ident and first type letter.\n"
    "Fields holding a comma, a quote or edge spaces are written in double quotes.\n"
    "CSV - is standard input, OUT - standard output. OUT is replaced only when\n"
    "every row is good; a bad row is reported as CSV:LINE: field: what is wrong,\n"
    "with exit status 2.";

constexpr const char* kCheckHelp =
    "Reports blocks, records and empty slots, and as problems: slots beginning with\n"
    "0x14 or a space, a size that is not whole 255-byte blocks, non-zero bytes after\n"
    "the five slots of a block, records sharing a key (ident and first type letter),\n"
    "impossible positions, and a file that looks like an index file.\n"
    "Exit status 1 when there is a problem, 2 when a file cannot be read.";

constexpr const char* kDiffHelp =
    "Matches records by key (ident and first type letter). Writes CSV rows\n"
    "change,ident,type,field,old,new: 'added' and 'removed' for keys in one file\n"
    "only, and one 'changed' row for each field that differs, with both values.\n"
    "Exit status 0 when the files hold the same records, 1 when they differ.";

constexpr const char* kMapHelp =
    "Draws the records as points coloured by facility code (the first type letter),\n"
    "with a legend, a graticule, a title and, when few enough, the idents. The view\n"
    "is the box of the positions with a margin, or the --box of whole degrees that\n"
    "E takes: LAT1,LAT2,LON1,LON2, of which only the records E would select are\n"
    "drawn. --outline draws the polygons and lines of a GeoJSON file beneath\n"
    "(examples/outline.geojson holds the US states and the countries).";

const std::map<std::string, navtool::DumpFormat> kDumpFormats = {
    {"csv", navtool::DumpFormat::csv},         {"tsv", navtool::DumpFormat::tsv},
    {"json", navtool::DumpFormat::json},       {"ndjson", navtool::DumpFormat::ndjson},
    {"geojson", navtool::DumpFormat::geojson}};

// The first word must name a command and every option one its command
// knows; CLI11 alone would only say that a command is required.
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
  for (int i = 2; i < argc; ++i) {
    const std::string word = argv[i];
    if (word == "--") return;
    if (word.size() < 2 || word[0] != '-' || (word[1] >= '0' && word[1] <= '9')) continue;  // a value
    const std::string name = word[1] == '-' ? word.substr(0, word.find('=')) : word.substr(0, 2);
    if (sub->get_option_no_throw(name) == nullptr)
      navtool::fail(first + ": unknown option '" + word + "' (see navtool " + first + " --help)");
  }
}

// Standard input can be read once: at most one "-" among the inputs.
void require_one_stdin(const std::string& command, const std::vector<std::string>& inputs) {
  int dashes = 0;
  for (const std::string& name : inputs) dashes += name == "-";
  if (dashes > 1) navtool::fail(command + ": standard input (-) can be read only once");
}

// LAT1,LAT2,LON1,LON2 in whole degrees, as E asks for them.
void parse_box(const std::string& text, navtool::MapOptions& options) {
  const char* at = text.data();
  const char* end = text.data() + text.size();
  for (int i = 0; i < 4; ++i) {
    if (*at == '+') ++at;
    const auto [next, err] = std::from_chars(at, end, options.box[i]);
    const bool last = i == 3;
    if (err != std::errc() || next == at || (last ? next != end : (next == end || *next != ',')))
      navtool::fail("map: --box: expected LAT1,LAT2,LON1,LON2 in whole degrees, as in 30,49,-125,-100");
    at = last ? next : next + 1;
  }
  const int* b = options.box;
  if (b[0] > b[1] || b[2] > b[3] || b[0] < -90 || b[1] > 90 || b[2] < -180 || b[3] > 180)
    navtool::fail("map: --box: latitudes -90 to 90 and longitudes -180 to 180, each pair low to high");
  options.has_box = true;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Make, show, compare, check, count and map the data and index files of Orvane.",
               "navtool"};
  app.set_version_flag("-V,--version", "navtool " ORVANE_VERSION);
  app.require_subcommand(1);
  app.footer("FILE - is standard input.\n"
             "Exit status: 0 done, 1 differences (diff) or problems (check) found, 2 trouble.");

  std::string file, csv, out, old_file, new_file, dump_format = "csv", load_format,
                                                  stats_format = "table", box, shell;
  std::vector<std::string> files;
  long max_problems = 20;
  navtool::LoadOptions load_options;
  navtool::MapOptions map_options;

  CLI::App* dump = app.add_subcommand("dump", "Write the records of a data file as CSV, TSV, JSON or GeoJSON");
  dump->add_option("FILE", file, "Data file")->required();
  dump->add_option("-f,--format", dump_format, "csv (the default), tsv, json, ndjson or geojson")
      ->check(CLI::IsMember({"csv", "tsv", "json", "ndjson", "geojson"}));
  dump->footer("One record per non-empty slot in file order. CSV and TSV have the columns\n"
               "load reads, so load of a dump gives back the same file; JSON has one object\n"
               "of the same fields per record, NDJSON one such object a line, GeoJSON a\n"
               "FeatureCollection of Points at [lon, lat] with the fields as properties.");

  CLI::App* load = app.add_subcommand("load", "Build a data file (master or update) from CSV or TSV");
  load->add_option("CSV", csv, "CSV or TSV file, - for standard input")->required();
  load->add_option("OUT", out, "Data file to write, - for standard output")->required();
  load->add_option("-f,--format", load_format, "csv or tsv (the default: tsv for a name ending .tsv)")
      ->check(CLI::IsMember({"csv", "tsv"}));
  load->add_flag("-u,--upper-case", load_options.fold_case,
                 "Upper-case ident, type and var_dir instead of refusing lower case");
  load->footer(kLoadHelp);

  CLI::App* index = app.add_subcommand("index", "Write the idents of an index file, one a line");
  index->add_option("FILE", file, "Index file")->required();
  index->footer("FILE - is standard input. Entry k is the ident of record k of the data file\n"
                "written with it; trailing spaces are dropped.\n"
                "Exit status: 0 done, 2 trouble (a file that cannot be read or is not whole\n"
                "255-byte blocks).");

  CLI::App* diff = app.add_subcommand("diff", "Write the differences between two data files as CSV");
  diff->add_option("OLD", old_file, "Data file before")->required();
  diff->add_option("NEW", new_file, "Data file after")->required();
  diff->footer(kDiffHelp);

  CLI::App* check = app.add_subcommand("check", "Look for damage in data files");
  check->add_option("FILE", files, "Data files")->required();
  check->add_option("-m,--max-problems", max_problems, "List at most N problems a file (default 20)");
  check->footer(kCheckHelp);

  CLI::App* stats = app.add_subcommand("stats", "Count the records of data files by facility and state");
  stats->add_option("FILE", files, "Data files")->required();
  stats->add_option("-f,--format", stats_format, "table (the default) or json")
      ->check(CLI::IsMember({"table", "json"}));
  stats->footer("For each file: blocks, records, empty slots, records by facility code (a\n"
                "record of two types counts for each) and by state code, the box of the\n"
                "positions, and the record keys that more than one record has.");

  CLI::App* map = app.add_subcommand("map", "Draw the records of data files as an SVG map");
  map->add_option("FILE", files, "Data files")->required();
  map->add_option("-o,--output", map_options.out_name, "SVG file to write, - for standard output")
      ->required();
  map->add_option("--box", box, "LAT1,LAT2,LON1,LON2: the box of whole degrees that E takes");
  map->add_option("--outline", map_options.outline_name, "GeoJSON of outlines to draw beneath");
  map->footer(kMapHelp);

  CLI::App* completion = app.add_subcommand("completion", "Write a shell completion script");
  completion->add_option("SHELL", shell, "bash")->required()->check(CLI::IsMember({"bash"}));
  completion->footer("Use it with: source <(navtool completion bash)");

  require_known_words(app, argc, argv);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() == 0) return app.exit(e);  // help and version, on standard output
    const std::string command = argc > 1 && argv[1][0] != '-' ? std::string(argv[1]) : "";
    navtool::warn((command.empty() ? "" : command + ": ") + e.what() + " (see navtool " +
                  (command.empty() ? "" : command + " ") + "--help)");
    return navtool::kExitTrouble;
  }
  if (*dump) return navtool::dump_command(file, kDumpFormats.at(dump_format));
  if (*load) {
    load_options.tsv = load_format.empty() ? csv.ends_with(".tsv") : load_format == "tsv";
    return navtool::load_command(csv, out, load_options);
  }
  if (*index) return navtool::index_command(file);
  if (*diff) {
    require_one_stdin("diff", {old_file, new_file});
    return navtool::diff_command(old_file, new_file);
  }
  if (*check) {
    require_one_stdin("check", files);
    if (max_problems < 0) navtool::fail("check: --max-problems: must be 0 or more");
    return navtool::check_command(files, max_problems);
  }
  if (*stats) {
    require_one_stdin("stats", files);
    return navtool::stats_command(files, stats_format == "json");
  }
  if (*map) {
    require_one_stdin("map", files);
    if (!box.empty()) parse_box(box, map_options);
    return navtool::map_command(files, map_options);
  }
  return navtool::completion_command();
}
