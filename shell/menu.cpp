// The menu's dispatch: the menu itself is the first of the shared prompts.
#include "shell/menu.h"

#include "commands/extract_command.h"
#include "commands/sort_commands.h"
#include "commands/update_command.h"
#include "commands/index_command.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "platform/runtime_error.h"
#include "session/console_lines.h"
#include "session/program_state.h"
#include "session/prompts.h"

namespace {

// Takes the folder's lock for a command, which holds it to its end, so two
// runs in one folder never mix their files. False, after the line that
// says so, when another run holds it; any other failure of the lock is a
// run-time error.
bool lock_folder() {
  const int err = platform::folder_lock();
  if (err == 0) return true;
  if (!platform::folder_in_use(err)) platform::runtime_error(err);
  console_write_line("Files in this folder are in use by another run");
  return false;
}

}  // namespace

void run_menu_choice() {
  const char choice = program_state.menu_choice;
  const bool command = choice == 'U' || choice == 'I' || choice == 'S' || choice == 'E' ||
                       choice == 'L';  // an unknown letter runs nothing
  if (!command || !lock_folder()) return;
  switch (choice) {
    case 'U': update_command(); break;
    case 'I': build_index_command(); break;
    case 'S': sort_command(); break;
    case 'E': extract_command(); break;
    case 'L': list_command(); break;
    default: break;
  }
  // One print job per command: a print command gets the end of its input
  // and prints now, and a printer file is complete before the next prompt.
  platform::printer_close();
  platform::folder_unlock();
}

void menu_loop() {
  do {
    show_menu();
    run_menu_choice();
  } while (program_state.menu_choice != 'Q');
}
