// The program's entry: read the options, start the console (the printer
// opens itself at the first printed character), then the menu loop; Q ends
// with status 0.
#include "platform/console.h"
#include "platform/program_exit.h"
#include "shell/command_line.h"
#include "shell/menu.h"

int main(int argc, char** argv) {
  read_command_line(argc, argv);
  // Ctrl-Break and SIGPIPE handling, colour and the one clear screen (and,
  // in the test build, the fault seam's settings).
  platform::console_start();
  menu_loop();
  platform::program_exit(0);
}
