// What the console's output half (console.cpp) and its input half
// (console_input.cpp) share, and what the files and the printer need to end
// a call that a Ctrl-Break interrupts. Not for use outside platform/.
#pragma once

namespace platform {

// True once a Ctrl-Break (SIGINT) has arrived.
bool console_interrupt_pending();

// Ends the program for a pending Ctrl-Break: "^C", a line end, status 255.
void console_check_interrupt();

// True when standard input is a terminal put into the line editor's mode.
bool console_input_is_terminal();

}  // namespace platform
