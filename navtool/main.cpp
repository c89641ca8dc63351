// navtool: a companion of the program for the files it keeps. It makes data
// files from CSV and shows, compares and checks data and index files, with
// the same record and real formats as the program (navfiles/).
#include <CLI/CLI.hpp>

#include <string>

#include "navtool/commands.h"
#include "navtool/tool_exit.h"

namespace {

constexpr const char* kLoadHelp =
    "The CSV starts with the header line ident,type,freq,name,lat,lon,var,var_dir,elev\n"
    "(columns in any order) and has one row per record, written to OUT in row order.\n"
    "  ident    1 to 5 characters          type     1 or 2 facility letters\n"
    "  freq     a number (0 if unknown)    name     up to 20 characters, TOWN,ST\n"
    "  lat/lon  signed decimal degrees (north and east positive), within 90 / 180\n"
    "  var      a number                   var_dir  0 or 1 character (E or W)\n"
    "  elev     a whole number, -32768 to 32767\n"
    "A name beginning with *D makes a deletion record: in an update file it deletes\n"
    "the master record of the same ident and first type letter.\n"
    "Fields holding a comma, a quote or edge spaces are written in double quotes.\n"
    "OUT is replaced only when every row is good; a bad row is reported as\n"
    "CSV:LINE: field: what is wrong, with exit status 2.";

constexpr const char* kCheckHelp =
    "Reports blocks, records and empty slots, and as problems: slots beginning with\n"
    "0x14 or a space, a size that is not whole 255-byte blocks, non-zero bytes after\n"
    "the five slots of a block, records sharing a key (ident and first type letter),\n"
    "and impossible positions. Exit status 1 when there is a problem.";

constexpr const char* kDiffHelp =
    "Matches records by key (ident and first type letter). Writes CSV rows\n"
    "change,ident,type,field,old,new: 'added' and 'removed' for keys in one file\n"
    "only, and one 'changed' row for each field that differs, with both values.";

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Make, show, compare and check the data and index files of Orvane.", "navtool"};
  app.set_version_flag("--version", "navtool " ORVANE_VERSION);
  app.require_subcommand(1);
  app.footer("Exit status: 0 done, 1 check found problems, 2 bad usage or bad input.");

  std::string file, csv, out, old_file, new_file;
  CLI::App* dump = app.add_subcommand("dump", "Write the records of a data file as CSV on standard output");
  dump->add_option("FILE", file, "Data file")->required();
  dump->footer("Header line, then one row per non-empty slot in file order; the same columns\n"
               "as load reads, so load of a dump gives back the same file.");

  CLI::App* load = app.add_subcommand("load", "Build a data file (master or update) from CSV");
  load->add_option("CSV", csv, "CSV file, - for standard input")->required();
  load->add_option("OUT", out, "Data file to write")->required();
  load->footer(kLoadHelp);

  CLI::App* index = app.add_subcommand("index", "Write the idents of an index file, one a line");
  index->add_option("FILE", file, "Index file")->required();

  CLI::App* diff = app.add_subcommand("diff", "Write the differences between two data files as CSV");
  diff->add_option("OLD", old_file, "Data file before")->required();
  diff->add_option("NEW", new_file, "Data file after")->required();
  diff->footer(kDiffHelp);

  CLI::App* check = app.add_subcommand("check", "Look for damage in a data file");
  check->add_option("FILE", file, "Data file")->required();
  check->footer(kCheckHelp);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int status = app.exit(e);  // help and version: 0; anything else: usage
    return status == 0 ? navtool::kExitOk : navtool::kExitBadInput;
  }
  if (*dump) return navtool::dump_command(file);
  if (*load) return navtool::load_command(csv, out);
  if (*index) return navtool::index_command(file);
  if (*diff) return navtool::diff_command(old_file, new_file);
  return navtool::check_command(file);
}
