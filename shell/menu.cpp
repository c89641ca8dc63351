// The menu and its dispatch. show_menu is the one prompt that does not end
// the program at the end of input: there, running out of answers means the
// user is done, so it answers Q.
#include "shell/menu.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "commands/extract_command.h"
#include "commands/sort_commands.h"
#include "commands/update_command.h"
#include "commands/index_command.h"
#include "platform/console.h"
#include "session/program_state.h"
#include "session/prompts.h"
#include "records/upper_case.h"

namespace {

constexpr std::array<std::string_view, 9> kMenuLines = {
    "      Orvane Maintenance ",
    "",
    "U  : Update Existing Data Base",
    "I  : Build new Index File",
    "S  : Sort an existing Data Base",
    "E  : Extract records from Data Base",
    "L  : List records on Data Base",
    "Q  : Quit",
    "",
};

}  // namespace

void show_menu() {
  program_state.record_status = ' ';
  program_state.output_name.assign(kDefaultOutputName);
  program_state.index_name.assign(kIndexFileName);
  for (std::string_view line : kMenuLines) {
    platform::console_write(line);
    platform::console_line_end();
  }
  platform::console_write("Enter selection: ");
  std::array<char, platform::kConsoleLineMax> line;
  std::size_t length = 0;
  if (!platform::console_read_line(line.data(), length)) {
    program_state.menu_choice = 'Q';
    return;
  }
  program_state.menu_choice = length == 0 ? kEmptyAnswer : upper_case(line[0]);
}

void run_menu_choice() {
  switch (program_state.menu_choice) {
    case 'U': update_command(); break;
    case 'I': build_index_command(); break;
    case 'S': sort_command(); break;
    case 'E': extract_command(); break;
    case 'L': list_command(); break;
    default: break;  // an unknown letter runs nothing
  }
}

void menu_loop() {
  do {
    show_menu();
    run_menu_choice();
  } while (program_state.menu_choice != 'Q');
}
