// The menu loop: show the menu, run the chosen command, until Q.
#pragma once

// Runs the command of program_state.menu_choice: U, I, S, E or L, holding
// the lock of the current folder while it runs; when another run holds it,
// writes "Files in this folder are in use by another run" and runs nothing.
// Any other character runs nothing. The command always returns here; then
// the printer is closed if it printed (a failing print command: error 160).
void run_menu_choice();

// Shows the menu and runs the choice, over and over, until the choice is Q
// (typed, or the end of console input at the menu prompt).
void menu_loop();
