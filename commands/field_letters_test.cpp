// The field prompt as the rows write it, and the letters of the rows in the
// slots of an answer.
#include "commands/field_letters.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "tests/support/console_capture.h"

namespace {

TEST(FieldPromptTest, TheLettersLineUpUnderEitherHead) {
  const struct {
    const char* head;
    std::string lines;
  } rows[] = {
      {"Enter Field Names for Sort",
       "Enter Field Names for Sort   F = Facility code\r\n"
       "                             S = State code\r\n"
       "                             L = Latitude/Longitude\r\n"
       "                             I = Waypoint Id\r\n"},
      {"Enter Field Names to Extract",
       "Enter Field Names to Extract F = Facility code\r\n"
       "                             S = State code\r\n"
       "                             L = Latitude/Longitude\r\n"
       "                             I = Waypoint Id\r\n"},
  };
  for (const auto& row : rows) {
    auto capture = test_support::begin_console_capture();
    write_field_prompt(row.head);
    EXPECT_EQ(test_support::end_console_capture(capture), row.lines);
  }
}

// Each letter of the prompt, typed in either case, stands in its slot for
// its field; an empty slot stands for none.
TEST(FieldLettersTest, EveryPromptLetterFillsItsSlot) {
  for (const FieldLetter& row : kFieldLetters) {
    const char letter = letter_of(row.field);
    const std::string typed = {' ', static_cast<char>(std::tolower(letter)), letter};
    const auto slots = field_letters_of(typed);
    EXPECT_EQ(std::string(slots.begin(), slots.end()), std::string(" ") + letter + letter + "  ");
    EXPECT_EQ(slot_field(slots[1]), row.field) << letter;
    EXPECT_EQ(slot_field(slots[0]), Field::kNone) << letter;
  }
}

TEST(FieldLettersTest, LettersStayInTheSlotOfTheirPosition) {
  struct Row {
    const char* typed;
    const char* slots;  // the five slots after the line
  };
  const Row rows[] = {
      {"IFSLI", "IFSLI"},  {"fsl", "FSL  "},
      {"F S", "F S  "},    {"F, S, L", "F  S "},  // the L at position 7 is past the fifth slot
      {"", "     "},                              // an empty line leaves every slot empty
      {"xIfQl", " IF L"},                         // other letters leave their slot empty
      {"LLLLLI", "LLLLL"},
  };
  for (const Row& row : rows) {
    const auto slots = field_letters_of(row.typed);
    EXPECT_EQ(std::string(slots.begin(), slots.end()), row.slots)
        << "typed \"" << row.typed << "\"";
  }
}

}  // namespace
