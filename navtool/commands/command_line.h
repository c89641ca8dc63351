// What the commands declare beside their options for more than CLI11
// keeps: what an option's value (or an argument) is, so that the
// completion script offers the right words after it, and the rule that
// standard input is read once. An option of no declared kind takes a file
// name.
#pragma once

#include <CLI/CLI.hpp>

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace navtool {

enum class ValueKind {
  file,       // a file name
  text,       // free text: a number, a pattern, a date; nothing to offer
  word,       // one of words
  word_list,  // words of words separated by commas
  open_list,  // as word_list, other text (a pattern) taken too
  folder,     // a folder's name
};

struct OptionValue {
  const CLI::Option* option = nullptr;
  ValueKind kind = ValueKind::file;
  std::vector<std::string> words;  // for word and word_list
};

// Each marks what option takes in the program-wide list the completion
// reads, and returns option. takes_word and takes_words also have the
// command line refuse any other word; takes_open_list offers its words
// and takes any text.
CLI::Option* takes_text(CLI::Option* option);
CLI::Option* takes_word(CLI::Option* option, std::vector<std::string> words);
CLI::Option* takes_words(CLI::Option* option, std::vector<std::string> words);
CLI::Option* takes_open_list(CLI::Option* option, std::vector<std::string> words);
CLI::Option* takes_folder(CLI::Option* option);

// What option takes: its entry in the list, or a file name.
OptionValue option_value(const CLI::Option* option);

// Empties the list, for a command line built anew.
void forget_option_values();

// "a, b or c", for the help of an option that takes one of the words.
std::string words_text(std::span<const std::string> words);

// "a (the default), b or c": the same of an option whose value is the
// first word unless one is given.
std::string default_first_text(std::span<const std::string> words);

// Fails with "COMMAND: standard input (-) can be read only once" when
// more than one of inputs is "-".
void require_one_stdin(std::string_view command, const std::vector<std::string>& inputs);

}  // namespace navtool
