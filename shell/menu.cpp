// The menu's dispatch: the menu itself is the first of the shared prompts.
#include "shell/menu.h"

#include "commands/extract_command.h"
#include "commands/sort_commands.h"
#include "commands/update_command.h"
#include "commands/index_command.h"
#include "platform/printer.h"
#include "session/program_state.h"
#include "session/prompts.h"

void run_menu_choice() {
  switch (program_state.menu_choice) {
    case 'U': update_command(); break;
    case 'I': build_index_command(); break;
    case 'S': sort_command(); break;
    case 'E': extract_command(); break;
    case 'L': list_command(); break;
    default: break;  // an unknown letter runs nothing
  }
  // One print job per command: a print command gets the end of its input
  // and prints now, and a printer file is complete before the next prompt.
  platform::printer_close();
}

void menu_loop() {
  do {
    show_menu();
    run_menu_choice();
  } while (program_state.menu_choice != 'Q');
}
