// The menu loop: show the menu, run the chosen command, until Q.
#pragma once

// Runs the command of program_state.menu_choice, its row of
// menu_commands.h, holding the lock of the current folder while it runs;
// when another run holds it, writes "Files in this folder are in use by
// another run" and runs nothing. Q and any character that is no command's
// letter run nothing. The command always returns here; then the printer is
// closed if it printed (a failing print command: error 160).
// With program_state.stop_on_error, a command that did not complete (the
// folder in use included) is followed by "Stopped: <letter> (<name>) did
// not complete" and the end of the program with status 1.
void run_menu_choice();

// Shows the menu and runs the choice, over and over, until the choice is Q
// (typed, or the end of console input at the menu prompt).
void menu_loop();
