// The texts written by hand that name what the tables hold: the manual,
// the README and the completion script must each name every command of
// the command table, and the manual every option of every command and
// every word an option takes, the README the formats of dump as the
// format table lists them.
#include "navtool/commands/command_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "navtool/commands/command_line.h"
#include "navtool/commands/commands.h"
#include "navtool/formats/record_writer.h"

namespace navtool {
namespace {

std::string source_file(const std::string& path) {
  std::ifstream in(std::string(ORVANE_SOURCE_DIR) + "/" + path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  EXPECT_FALSE(text.str().empty()) << path;
  return text.str();
}

// The commands a user types: "dump", "import navdat", with their CLI11 commands.
std::vector<std::pair<std::string, const CLI::App*>> typed_commands(const CLI::App& app) {
  std::vector<std::pair<std::string, const CLI::App*>> commands;
  for (const CLI::App* command : app.get_subcommands({})) {
    if (command->get_subcommands({}).empty()) commands.emplace_back(command->get_name(), command);
    for (const CLI::App* second : command->get_subcommands({}))
      commands.emplace_back(command->get_name() + " " + second->get_name(), second);
  }
  return commands;
}

// "-f", "--format", ... of command, its help left out.
std::vector<std::string> option_names(const CLI::App& command) {
  std::vector<std::string> names;
  for (const CLI::Option* option : command.get_options()) {
    if (option == command.get_help_ptr()) continue;
    for (const std::string& s : option->get_snames()) names.push_back("-" + s);
    for (const std::string& l : option->get_lnames()) names.push_back("--" + l);
  }
  return names;
}

// The words the options and arguments of command take.
std::vector<std::string> value_words(const CLI::App& command) {
  std::vector<std::string> words;
  for (const CLI::Option* option : command.get_options())
    for (const std::string& word : option_value(option).words) words.push_back(word);
  return words;
}

bool has_word(const std::string& text, const std::string& word) {
  const std::regex bounded("(^|[^A-Za-z0-9_])" + word + "($|[^A-Za-z0-9_])");
  return std::regex_search(text, bounded);
}

bool has_line_starting(const std::string& text, const std::string& start) {
  for (std::size_t at = 0; (at = text.find(start, at)) != std::string::npos; at += start.size()) {
    const bool line_start = at == 0 || text[at - 1] == '\n';
    const char next = at + start.size() < text.size() ? text[at + start.size()] : '\n';
    if (line_start && (next == ' ' || next == '\n')) return true;
  }
  return false;
}

// The man page source with its minus signs plain and its font changes
// (\fB, \fR, ...) left out.
std::string manual() {
  const std::string page = source_file("navtool/navtool.1");
  return std::regex_replace(std::regex_replace(page, std::regex(R"(\\f[BIRP])"), ""),
                            std::regex(R"(\\-)"), "-");
}

TEST(CommandTable, TheManualNamesEveryCommandOptionFormatAndWord) {
  CLI::App app;
  declare_commands(app);
  const std::string page = manual();
  for (const auto& [typed, command] : typed_commands(app)) {
    SCOPED_TRACE(typed);
    EXPECT_TRUE(has_line_starting(page, ".B navtool " + typed)) << "no SYNOPSIS line";
    EXPECT_TRUE(has_line_starting(page, ".TP\n.B " + typed)) << "no entry under COMMANDS";
    for (const std::string& name : option_names(*command))
      EXPECT_TRUE(has_word(page, name)) << name;
    for (const std::string& word : value_words(*command)) EXPECT_TRUE(has_word(page, word)) << word;
  }
  for (const RecordFormat& format : kRecordFormats) {
    const std::string name(format.name);
    EXPECT_TRUE(has_line_starting(page, ".B " + name) || has_line_starting(page, ".BR " + name))
        << name;
  }
}

TEST(CommandTable, TheReadmeNamesEveryCommandAndTheFormatsOfDump) {
  CLI::App app;
  declare_commands(app);
  const std::string readme = source_file("README.md");
  for (const auto& [typed, command] : typed_commands(app))
    EXPECT_NE(readme.find("navtool " + typed), std::string::npos) << typed;
  std::string formats;
  for (const RecordFormat& format : kRecordFormats)
    formats += (formats.empty() ? "" : "|") + std::string(format.name);
  EXPECT_NE(readme.find("`navtool dump MY.DAT`, with `-f " + formats + "`"), std::string::npos)
      << formats;
}

TEST(CommandTable, TheCompletionNamesEveryCommandOptionAndWord) {
  CLI::App app;
  declare_commands(app);
  const std::string script = completion_script(app);
  for (const CommandRow& row : kCommands)
    EXPECT_TRUE(has_word(script, std::string(row.name))) << row.name;
  for (const auto& [typed, command] : typed_commands(app)) {
    SCOPED_TRACE(typed);
    const bool one_word = typed.find(' ') == std::string::npos;
    const std::size_t block = script.find("    " + (one_word ? typed : '"' + typed + '"') + ")\n");
    ASSERT_NE(block, std::string::npos);
    const std::string text = script.substr(block, script.find("\n      ;;\n", block) - block);
    for (const std::string& name : option_names(*command))
      EXPECT_TRUE(has_word(text, name)) << name;
    for (const std::string& word : value_words(*command)) EXPECT_TRUE(has_word(text, word)) << word;
  }
}

}  // namespace
}  // namespace navtool
