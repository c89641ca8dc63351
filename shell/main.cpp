// The program's entry: start the console (the printer opens itself at the
// first printed character), then the menu loop; Q ends with status 0.
#include "platform/console.h"
#include "platform/program_exit.h"
#include "shell/menu.h"

int main() {
  // Ctrl-Break and SIGPIPE handling, colour and the one clear screen (and,
  // in the test build, the fault seam's settings).
  platform::console_start();
  menu_loop();
  platform::program_exit(0);
}
