// The menu's commands against the menu's lines and the choices that reach
// them.
#include "shell/menu_commands.h"

#include <gtest/gtest.h>

#include <string>

#include "session/prompts.h"

namespace {

// The menu is written as it stands, so a command it does not show, or a
// line for a letter that runs nothing, would pass unseen without this.
TEST(MenuCommandsTest, TheMenuShowsEveryCommandInTheOrderOfTheRows) {
  ASSERT_EQ(kMenuLines.size(), kMenuCommands.size() + 3);  // title, empty, ..., empty
  EXPECT_EQ(kMenuLines[0], "      Orvane Maintenance ");
  EXPECT_EQ(kMenuLines[1], "");
  for (std::size_t i = 0; i < kMenuCommands.size(); ++i) {
    const std::string lead = std::string(1, kMenuCommands[i].letter) + "  : ";
    EXPECT_TRUE(kMenuLines[2 + i].starts_with(lead) && kMenuLines[2 + i].size() > lead.size())
        << kMenuLines[2 + i];
  }
  EXPECT_EQ(kMenuLines.back(), "");
}

// A choice is upper-cased before it is looked up, so a row's letter is
// upper case and its own; everything else finds no row. Q alone runs
// nothing and ends the loop.
TEST(MenuCommandsTest, EachLetterReachesItsOwnRowAndNothingElseDoes) {
  for (const MenuCommand& command : kMenuCommands) {
    EXPECT_TRUE(command.letter >= 'A' && command.letter <= 'Z') << command.letter;
    EXPECT_EQ(menu_command(command.letter), &command) << command.letter;
    EXPECT_EQ(command.run == nullptr, command.letter == kQuitLetter) << command.letter;
    EXPECT_FALSE(command.name.empty() || command.help.empty()) << command.letter;
  }
  ASSERT_NE(menu_command(kQuitLetter), nullptr);
  for (const char other : {'X', 'u', ' ', '\r', '\0'}) EXPECT_EQ(menu_command(other), nullptr);
}

}  // namespace
