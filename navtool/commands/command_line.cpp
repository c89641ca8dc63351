/*
 * Keeps, beside CLI11's own data, a program-wide list of what options take. The takes_ functions
 * append to it while commands are declared, and option_value later searches it by the option's
 * address. The list must therefore be emptied before a command line is built anew, or entries for
 * the old options would stay in it.
 */
#include "navtool/commands/command_line.h"

#include "navtool/run/tool_exit.h"

namespace navtool {
namespace {

// What the options declared so far take, those of kind file left out.
std::vector<OptionValue> option_values;

CLI::Option* mark(CLI::Option* option, ValueKind kind, std::vector<std::string> words = {}) {
  option_values.push_back({option, kind, std::move(words)});
  return option;
}

}  // namespace

CLI::Option* takes_text(CLI::Option* option) { return mark(option, ValueKind::text); }

CLI::Option* takes_word(CLI::Option* option, std::vector<std::string> words) {
  // The check takes its copy of words first, because the next line moves them away.
  option->check(CLI::IsMember(words));
  return mark(option, ValueKind::word, std::move(words));
}

CLI::Option* takes_words(CLI::Option* option, std::vector<std::string> words) {
  // The delimiter splits a value such as a,b before the check, so each word is tested by itself.
  option->delimiter(',')->check(CLI::IsMember(words));
  return mark(option, ValueKind::word_list, std::move(words));
}

CLI::Option* takes_open_list(CLI::Option* option, std::vector<std::string> words) {
  return mark(option, ValueKind::open_list, std::move(words));
}

CLI::Option* takes_folder(CLI::Option* option) { return mark(option, ValueKind::folder); }

OptionValue option_value(const CLI::Option* option) {
  for (const OptionValue& value : option_values)
    if (value.option == option) return value;
  return {option, ValueKind::file, {}};
}

void forget_option_values() { option_values.clear(); }

std::string words_text(std::span<const std::string> words) {
  std::string text;
  for (std::size_t i = 0; i < words.size(); ++i) {
    // With three words, i = 1 adds a comma and i = 2, the last, adds " or ": "a, b or c".
    if (i > 0) text += i + 1 == words.size() ? " or " : ", ";
    text += words[i];
  }
  return text;
}

std::string default_first_text(std::span<const std::string> words) {
  std::vector<std::string> shown(words.begin(), words.end());
  if (!shown.empty()) shown[0] += " (the default)";
  return words_text(shown);
}

void require_one_stdin(std::string_view command, const std::vector<std::string>& inputs) {
  int dashes = 0;
  for (const std::string& name : inputs) dashes += name == "-";
  if (dashes > 1) fail(std::string(command) + ": standard input (-) can be read only once");
}

}  // namespace navtool
