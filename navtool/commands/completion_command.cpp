// The bash completion script, written from the command line that the
// command table builds (command_table.h), so that it names what the
// commands declare: the commands after "navtool" (and a command's own
// commands after it, as import's), each command's options after a dash,
// after an option the words its value takes (command_line.h; also as
// --format=, and for a list after each comma), folders after a folder's
// option, nothing after one of free text, the words of an argument that
// takes words, and file names elsewhere, each one word whatever it holds.
#include <cstdio>
#include <string>
#include <string_view>

#include "navtool/commands/command_line.h"
#include "navtool/commands/commands.h"
#include "navtool/run/tool_exit.h"

namespace navtool {
namespace {

std::string shell;               // the shell asked for: bash
const CLI::App* root = nullptr;  // the command line the script completes

constexpr std::string_view kHead =
    R"(# bash completion for navtool: source <(navtool completion bash)
_navtool() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}
  # bash parts --format=json into --format, = and json.
  if [[ $cur == = && $prev == --* ]]; then
    cur=""
  elif [[ $prev == = && ${COMP_WORDS[COMP_CWORD-2]} == --* ]]; then
    prev=${COMP_WORDS[COMP_CWORD-2]}
  fi
)";

constexpr std::string_view kTail =
    R"(  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W "$options -h --help" -- "$cur"))
  elif [ -n "$names" ]; then
    COMPREPLY=($(compgen -W "$names" -- "$cur"))
  else
    # One name a line, so a name holding spaces stays one word.
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
  fi
}
complete -o filenames -F _navtool navtool
)";

void add_word(std::string& words, std::string_view word) {
  if (!words.empty()) words += ' ';
  words += word;
}

std::string joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) add_word(text, word);
  return text;
}

// The names of option as typed: "-f --format", or with "|" between them
// for a case pattern.
std::string option_names(const CLI::Option& option, std::string_view between) {
  std::string names;
  for (const std::string& s : option.get_snames())
    names.append(names.empty() ? "" : between).append("-").append(s);
  for (const std::string& l : option.get_lnames())
    names.append(names.empty() ? "" : between).append("--").append(l);
  return names;
}

// The options of command after a dash, its help left to the end.
std::string options_of(const CLI::App& command) {
  std::string words;
  for (const CLI::Option* option : command.get_options())
    if (option != command.get_help_ptr() && option->nonpositional())
      add_word(words, option_names(*option, " "));
  return words;
}

// The first words after app's: its commands, then its options, help first.
std::string first_words_of(const CLI::App& app) {
  std::string words;
  for (const CLI::App* command : app.get_subcommands({})) add_word(words, command->get_name());
  add_word(words, "-h --help");
  if (const std::string options = options_of(app); !options.empty()) add_word(words, options);
  return words;
}

// The block of one command of case $command: its options, the words of
// its arguments, and what follows each option that takes a value.
void append_command(std::string& script, const CLI::App& command, const std::string& words) {
  const bool one_word = words.find(' ') == std::string::npos;
  script += "    " + (one_word ? words : "\"" + words + "\"") + ")\n";
  if (const std::string options = options_of(command); !options.empty())
    script += "      options=\"" + options + "\"\n";
  std::string names, text, values;
  for (const CLI::Option* option : command.get_options()) {
    const OptionValue value = option_value(option);
    if (!option->nonpositional()) {
      if (value.kind == ValueKind::word) add_word(names, joined(value.words));
      continue;
    }
    const std::string pattern = option_names(*option, "|");
    switch (value.kind) {
      case ValueKind::file: break;
      case ValueKind::text: text.append(text.empty() ? "" : "|").append(pattern); break;
      case ValueKind::word:
        values += "        " + pattern + ") COMPREPLY=($(compgen -W \"" + joined(value.words) +
                  "\" -- \"$cur\")); return ;;\n";
        break;
      case ValueKind::word_list:
      case ValueKind::open_list:
        values += "        " + pattern +
                  ")\n"
                  "          # The word after the last comma, those before it kept.\n"
                  "          local last=${cur##*,}\n"
                  "          COMPREPLY=($(compgen -P \"${cur%\"$last\"}\" -W \"" +
                  joined(value.words) +
                  "\" -- \"$last\"))\n"
                  "          return ;;\n";
        break;
      case ValueKind::folder:
        values += "        " + pattern + ") COMPREPLY=($(compgen -d -- \"$cur\")); return ;;\n";
        break;
    }
  }
  if (!names.empty()) script += "      names=\"" + names + "\"\n";
  if (!text.empty()) values += "        " + text + ") return ;;\n";
  if (!values.empty()) script += "      case $prev in\n" + values + "      esac\n";
  script += "      ;;\n";
}

}  // namespace

std::string completion_script(const CLI::App& app) {
  std::string script(kHead);
  script +=
      "  if [ \"$COMP_CWORD\" -eq 1 ]; then\n"
      "    COMPREPLY=($(compgen -W \"" +
      first_words_of(app) +
      "\" -- \"$cur\"))\n"
      "    return\n"
      "  fi\n";
  std::string own_commands;  // the case arms of commands that have commands of their own
  for (const CLI::App* command : app.get_subcommands({})) {
    if (command->get_subcommands({}).empty()) continue;
    own_commands += "    " + command->get_name() +
                    ")\n"
                    "      if [ \"$COMP_CWORD\" -eq 2 ]; then\n"
                    "        COMPREPLY=($(compgen -W \"" +
                    first_words_of(*command) +
                    "\" -- \"$cur\"))\n"
                    "        return\n"
                    "      fi\n"
                    "      command=\"$command ${COMP_WORDS[2]}\" ;;\n";
  }
  script +=
      "  # The command, and the second word of one with commands of its own.\n"
      "  local command=${COMP_WORDS[1]}\n";
  if (!own_commands.empty()) script += "  case $command in\n" + own_commands + "  esac\n";
  script +=
      "  local options=\"\" names=\"\"\n"
      "  case $command in\n";
  for (const CLI::App* command : app.get_subcommands({})) {
    if (command->get_subcommands({}).empty()) {
      append_command(script, *command, command->get_name());
      continue;
    }
    for (const CLI::App* second : command->get_subcommands({}))
      append_command(script, *second, command->get_name() + " " + second->get_name());
  }
  script += "  esac\n";
  script += kTail;
  return script;
}

void declare_completion(CLI::App& command) {
  root = command.get_parent();
  takes_word(command.add_option("SHELL", shell, "bash")->required(), {"bash"});
  command.footer("Use it with: source <(navtool completion bash)");
}

int run_completion() {
  const std::string script = completion_script(*root);
  std::fwrite(script.data(), 1, script.size(), stdout);
  return finish(kExitOk);
}

}  // namespace navtool
