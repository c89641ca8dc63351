// The menu's dispatch: the menu itself is the first of the shared prompts.
#include "shell/menu.h"

#include <string_view>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "platform/program_exit.h"
#include "platform/runtime_error.h"
#include "session/console_lines.h"
#include "session/program_state.h"
#include "session/prompts.h"
#include "shell/menu_commands.h"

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

// With -e, a command that did not reach its end ends the run: a script's
// next answers were meant for a command that worked, and its status must
// tell the failure.
void stop_unless_completed(const MenuCommand& command) {
  if (!program_state.stop_on_error || program_state.command_completed) return;
  platform::console_write("Stopped: ");
  platform::console_write(std::string_view(&command.letter, 1));
  platform::console_write(" (");
  platform::console_write(command.name);
  console_write_line(") did not complete");
  platform::program_exit(1);
}

}  // namespace

void run_menu_choice() {
  const MenuCommand* const command = menu_command(program_state.menu_choice);
  if (command == nullptr || command->run == nullptr) return;  // an unknown letter, or Q
  program_state.command_completed = false;
  if (!lock_folder()) {
    stop_unless_completed(*command);
    return;
  }
  command->run();
  // One print job per command: a print command gets the end of its input
  // and prints now, and a printer file is complete before the next prompt.
  platform::printer_close();
  platform::folder_unlock();
  stop_unless_completed(*command);
}

void menu_loop() {
  do {
    show_menu();
    run_menu_choice();
  } while (program_state.menu_choice != kQuitLetter);
}
