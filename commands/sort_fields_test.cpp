#include "commands/sort_fields.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SortFieldsTest, LettersStayInTheSlotOfTheirPosition) {
  struct Row {
    const char* typed;
    const char* slots;  // the five slots after the line
  };
  const Row rows[] = {
      {"IFSLI", "IFSLI"},  {"fsl", "FSL  "},
      {"F S", "F S  "},    {"F, S, L", "F  S "},  // the L at position 7 is past the fifth slot
      {"", "     "},                              // after a full line: every slot is emptied
      {"xIfQl", " IF L"},                         // other letters leave their slot empty
      {"LLLLLI", "LLLLL"},
  };
  for (const Row& row : rows) {
    place_sort_fields(row.typed);
    EXPECT_EQ(std::string(sort_fields.begin(), sort_fields.end()), row.slots)
        << "typed \"" << row.typed << "\"";
  }
}

}  // namespace
