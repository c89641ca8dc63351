// The options are for the shell that starts the program, not for its
// console: their texts end lines with LF alone and go out before the
// console starts.
#include "shell/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "session/program_state.h"
#include "shell/menu_commands.h"

namespace {

// Before the menu's commands.
constexpr std::string_view kHelpStart =
    "Usage: orvane [-e | --stop-on-error]\n"
    "       orvane -h | --help | --version\n"
    "\n"
    "Maintains a database of navaids and airports from a menu of one-letter\n"
    "commands, answered one line at a time from the keyboard or, on standard\n"
    "input, from a script. The master and update files are named at the\n"
    "prompts; the files written have fixed names, in the current folder.\n"
    "\n";

// After the menu's commands.
constexpr std::string_view kHelpEnd =
    "Each command lists the records it handles on the screen, the printer or\n"
    "nowhere. AIRPORTS.TMP and the sort's work file SOWRK.$$$ live only while\n"
    "a command runs.\n"
    "\n"
    "Options:\n"
    "  -e, --stop-on-error  end the run with status 1 at the first command that\n"
    "                       does not complete (a file not found, not readable or\n"
    "                       refused, the folder in use by another run, a failed\n"
    "                       sort), after the line \"Stopped: L (List) did not\n"
    "                       complete\"; no answer after it is read\n"
    "  -h, --help           show this help and end\n"
    "      --version        show the version and end\n"
    "\n"
    "Environment:\n"
    "  ORVANE_PRINTER  the printer: a file or device, or |COMMAND to hand each\n"
    "                  command's printout to (default: the file LPT1)\n"
    "  NO_COLOR        set: no colour on a terminal\n"
    "  TERM            the terminal: colour, monochrome, or dumb (no control\n"
    "                  sequences)\n"
    "\n"
    "Exit status: 0 after Q or at the end of input at the menu; 1 at the end of\n"
    "input inside a command, or with -e; 2 for a wrong option; 255 after\n"
    "Ctrl-C; 128+N after signal N; any other status is the number of the\n"
    "run-time error reported as \"Runtime error NNN at SSSS:OOOO.\".\n"
    "\n"
    "See orvane(1).\n";

// A menu command in the help: two spaces, its letter, two spaces and its
// description, whose further lines are indented as far.
void append_command_help(std::string& text, const MenuCommand& command) {
  const std::string lead = std::string("  ") + command.letter + "  ";
  text += lead;
  for (char c : command.help) {
    text += c;
    if (c == '\n') text.append(lead.size(), ' ');
  }
  text += '\n';
}

std::string help_text() {
  std::string text(kHelpStart);
  for (const MenuCommand& command : kMenuCommands) append_command_help(text, command);
  text += kHelpEnd;
  return text;
}

constexpr std::string_view kVersion = "orvane " ORVANE_VERSION "\n";

// Writes text on standard output and ends the program: 0 when all of it
// went out, 1 (with a word on standard error) when it could not.
[[noreturn]] void show_and_end(std::string_view text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  if (std::fflush(stdout) == 0 && written) std::exit(0);
  std::fprintf(stderr, "orvane: cannot write to standard output: %s\n", std::strerror(errno));
  std::exit(1);
}

}  // namespace

void read_command_line(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "-e" || arg == "--stop-on-error") {
      program_state.stop_on_error = true;
    } else if (arg == "--help" || arg == "-h") {
      show_and_end(help_text());
    } else if (arg == "--version") {
      show_and_end(kVersion);
    } else {
      std::fprintf(stderr, "orvane: %s '%s'; orvane --help lists the options\n",
                   arg.starts_with('-') ? "unknown option" : "unexpected argument", argv[i]);
      std::exit(2);
    }
  }
}
