/*
 * Ties the name and help of each sub-command to the functions that declare and run it.
 * declare_commands turns rows into CLI11 sub-commands, and once the command line is parsed,
 * given_command leads back from the sub-command used to its row.
 */
#include "navtool/commands/command_table.h"

#include <string>

#include "navtool/commands/command_line.h"
#include "navtool/commands/commands.h"

namespace navtool {
namespace {

constexpr CommandRow kRows[] = {
    {"dump", "Write the records of a data file as CSV, JSON, KML, GPX, ...", declare_dump,
     run_dump},
    {"find", "Write the records of data files that pass filters", declare_find, run_find},
    {"load", "Build a data file (master or update) from CSV or TSV", declare_load, run_load},
    {"index", "Write the idents of an index file, one a line", declare_index, run_index},
    {"diff", "Write the differences between two data files as CSV", declare_diff, run_diff},
    {"delta", "Write the update file that turns one data file into another", declare_delta,
     run_delta},
    {"check", "Look for damage and records in doubt in data files", declare_check, run_check},
    {"stats", "Count the records of data files by facility and state", declare_stats, run_stats},
    {"map", "Draw the records of data files as an SVG map, an HTML page, a PNG or a PDF",
     declare_map, run_map},
    {"import", "Build a data file from nav.dat or OurAirports' lists", declare_import, run_import},
    {"completion", "Write a shell completion script", declare_completion, run_completion},
};

}  // namespace

// constinit has the compiler refuse any run-time initialisation, so even static initialisers
// elsewhere can read the table.
constinit const std::span<const CommandRow> kCommands{kRows};

void declare_commands(CLI::App& app, std::string_view first_word) {
  forget_option_values();
  bool named = false;
  for (const CommandRow& row : kCommands) named = named || row.name == first_word;
  // With "dump" as first word only dump is declared; a missing or unknown word, such as an option,
  // declares all the rows, and so does completion, which needs the options of the other commands.
  const bool all = !named || first_word == "completion";
  for (const CommandRow& row : kCommands)
    if (all || row.name == first_word)
      row.declare(*app.add_subcommand(std::string(row.name), std::string(row.help)));
}

const CommandRow* given_command(const CLI::App& app) {
  // The empty filter makes CLI11 return every declared sub-command, parsed or not, hence the test
  // of parsed(). When none was given the result is null.
  for (const CLI::App* command : app.get_subcommands({}))
    if (command->parsed())
      for (const CommandRow& row : kCommands)
        if (row.name == command->get_name()) return &row;
  return nullptr;
}

}  // namespace navtool
