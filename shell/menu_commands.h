// The menu's commands, one row each in the order of the menu: the letter
// chosen, the name of the command, its description in --help and its
// procedure. The menu loop runs the row of the choice, the line that stops
// a run names it, --help lists the rows; the menu's own lines (prompts.h)
// are the program's words, and a test holds their letters to the rows.
#pragma once

#include <array>
#include <string_view>

struct MenuCommand {
  char letter;            // as chosen: the upper-cased first character of the answer
  std::string_view name;  // in "Stopped: <letter> (<name>) did not complete"
  std::string_view help;  // its description in --help; a '\n' where the line breaks
  void (*run)();          // the command; none for Q, which ends the menu loop
};

// The choice that ends the menu loop (also the end of input at the menu).
inline constexpr char kQuitLetter = 'Q';

// U, I, S, E, L and Q.
extern const std::array<MenuCommand, 6> kMenuCommands;

// The row of letter, or nullptr when no command has it: the menu then runs
// nothing and is shown again.
const MenuCommand* menu_command(char letter);
