// navtool: a companion of the program for the files it keeps. It makes data
// files from CSV and shows, compares, checks, counts and maps data and
// index files, with the same record and real formats as the program.
// It keeps the habits of Unix tools: "-" for standard input, status 1 for
// differences or problems found, and messages that begin "navtool: ".
// The commands are the rows of the command table (command_table.h): the
// command line is built from it and the command given runs by its row.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "navtool/commands/command_table.h"
#include "navtool/commands/nearest_names.h"
#include "navtool/run/fatal_signals.h"
#include "navtool/run/terminal_text.h"
#include "navtool/run/tool_exit.h"

namespace {

// The command of app named name; nullptr for none.
CLI::App* named_command(CLI::App& app, const std::string& name) {
  for (CLI::App* command : app.get_subcommands({}))
    if (command->get_name() == name) return command;
  return nullptr;
}

// The command (or, for a command with commands of its own, such as import,
// the second word's) whose options the words after it must be; first_option
// is set to the index of the first word after it.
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

// The words that name the command of argv, as messages give it: "dump",
// "import navdat"; "" when the first word is an option.
std::string command_words(CLI::App& app, int argc, char** argv) {
  if (argc < 2 || argv[1][0] == '-') return "";
  CLI::App* sub = named_command(app, argv[1]);
  int from = 2;
  if (sub != nullptr) command_of_words(sub, argc, argv, from);
  return from == 3 ? std::string(argv[1]) + " " + argv[2] : std::string(argv[1]);
}

// The names of the commands of app: "dump", ... or "navdat", ...
std::vector<std::string> command_names(const CLI::App& app) {
  std::vector<std::string> names;
  for (const CLI::App* command : app.get_subcommands({})) names.push_back(command->get_name());
  return names;
}

// ": did you mean --near?" for an option word (its value after = left out)
// that command does not know; nothing for a mistyped letter of a short
// option, where any other letter is as near.
std::string option_suggestion(const CLI::App& command, const std::string& word) {
  if (word.size() == 2 && word[1] != '-') return "";
  std::vector<std::string> names;
  for (const CLI::Option* option : command.get_options())
    for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
  return navtool::did_you_mean(word.substr(0, word.find('=')), names);
}

// The first word must name a command (and for a command of commands, such
// as import, the second one of its commands), and every option one that
// its command knows; a word that does not is refused with the nearest
// names (nearest_names.h). CLI11 alone would only say that a command is
// required.
void require_known_words(CLI::App& app, int argc, char** argv) {
  if (argc < 2) return;
  const std::string first = argv[1];
  CLI::App* sub = named_command(app, first);
  if (sub == nullptr) {
    if (first.size() > 1 && first[0] == '-') {
      if (app.get_option_no_throw(first.substr(0, first.find('='))) != nullptr) return;
      navtool::fail("unknown option '" + navtool::shown_value(first) + "'" +
                    option_suggestion(app, first) + " (see navtool --help)");
    }
    navtool::fail("unknown command '" + navtool::shown_value(first) + "'" +
                  navtool::did_you_mean(first, command_names(app)) + " (see navtool --help)");
  }
  int from = 2;
  CLI::App* command = command_of_words(sub, argc, argv, from);
  if (from == 2 && argc > 2 && argv[2][0] != '-' && !sub->get_subcommands({}).empty()) {
    const std::string second = argv[2];
    navtool::fail(first + ": unknown command '" + navtool::shown_value(second) + "'" +
                  navtool::did_you_mean(second, command_names(*sub)) + " (see navtool " + first +
                  " --help)");
  }
  const std::string words = from == 3 ? first + " " + argv[2] : first;
  for (int i = from; i < argc; ++i) {
    const std::string word = argv[i];
    if (word == "--") return;
    if (word.size() < 2 || word[0] != '-' || (word[1] >= '0' && word[1] <= '9'))
      continue;  // a value
    const std::string name = word[1] == '-' ? word.substr(0, word.find('=')) : word.substr(0, 2);
    if (command->get_option_no_throw(name) == nullptr)
      navtool::fail(words + ": unknown option '" + navtool::shown_value(word) + "'" +
                    option_suggestion(*command, word) + " (see navtool " + words + " --help)");
  }
}

// CLI11's message, with each value of the command line it quotes that is
// longer than messages show (a word, what follows its "=", a part between
// its commas) cut as shown_value cuts one.
std::string shown_parse_message(std::string message, int argc, char** argv) {
  const auto cut = [&message](std::string_view value) {
    if (value.size() <= navtool::kShownValueBytes) return;
    const std::string shown = navtool::shown_value(value);
    for (std::size_t at = message.find(value); at != std::string::npos;
         at = message.find(value, at + shown.size()))
      message.replace(at, value.size(), shown);
  };
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    cut(word);
    if (const std::size_t equals = word.find('='); equals != std::string_view::npos)
      cut(word.substr(equals + 1));
    for (std::size_t from = 0; from <= word.size();) {
      const std::size_t comma = std::min(word.find(',', from), word.size());
      if (comma - from < word.size()) cut(word.substr(from, comma - from));
      from = comma + 1;
    }
  }
  return message;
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
  navtool::declare_commands(app, argc > 1 ? argv[1] : "");
  require_known_words(app, argc, argv);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() == 0)
      return finish_help(app.exit(e));  // help and version, on standard output
    const std::string words = command_words(app, argc, argv);
    navtool::warn((words.empty() ? "" : words + ": ") + shown_parse_message(e.what(), argc, argv) +
                  " (see navtool " + (words.empty() ? "" : words + " ") + "--help)");
    return navtool::kExitTrouble;
  }
  return navtool::given_command(app)->run();
}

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
