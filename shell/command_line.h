// The program's options. Without any, the program is the menu alone.
#pragma once

// Reads the options: -e or --stop-on-error sets program_state.stop_on_error;
// --help and --version write their text on standard output and end the
// program with 0 (1 when it cannot be written); any other argument is named
// on standard error with a pointer to --help, and the program ends with 2.
// Called before the console starts, so nothing is read from standard input
// and the terminal is not touched when the program does not run.
void read_command_line(int argc, char** argv);
