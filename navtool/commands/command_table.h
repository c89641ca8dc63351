// navtool's subcommands, one row each: the word that names it, its line in
// navtool --help, the procedure beside its code (NAME_command.cpp) that
// declares its arguments and options, and the one that runs it on what
// the command line gave them. main builds the command line from the table
// and runs the row of the command given; the completion script is written
// from the command line so built, and a test holds the manual and the
// README to it.
#pragma once

#include <CLI/CLI.hpp>

#include <span>
#include <string_view>

namespace navtool {

struct CommandRow {
  std::string_view name;               // the word after navtool
  std::string_view help;               // its line in navtool --help
  void (*declare)(CLI::App& command);  // adds its arguments, options, footer, own commands
  int (*run)();                        // runs it; returns the exit status (tool_exit.h)
};

// The commands in the order navtool --help lists them.
extern const std::span<const CommandRow> kCommands;

// Adds a command to app for each row and declares it by its row, after
// forgetting what an earlier command line declared (command_line.h):
// every row, or with first_word the name of a row, that row's command
// alone. A command line that names its command reads no other's words:
// once a command is given, its siblings' names are words like any other
// (app takes one command), and making them all costs more than most
// commands' own work. The help of app, its messages for a word that
// names no command and the completion script read them all.
void declare_commands(CLI::App& app, std::string_view first_word = {});

// The row of the command app's command line gave; nullptr for none.
const CommandRow* given_command(const CLI::App& app);

}  // namespace navtool
