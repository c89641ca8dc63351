// The field letters of the extraction dialogue and the bound answers.
#include "commands/extract_dialogue.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ExtractFieldsOf, LettersFillTheSlotsOfTheirPositions) {
  struct Case {
    const char* answer;
    const char* slots;
  } cases[] = {
      {"sl", "SL   "},                           // lower case counts
      {"L I", "L I  "},                          // not moved together: the space keeps its slot
      {"I, F, S", "I  F "},                      // the S at position 7 is past the fifth slot
      {"", "     "},        {"FLAGS", "FL  S"},  // other letters leave their slots empty
      {"IIIII", "IIIII"},
  };
  for (const Case& c : cases) {
    const auto slots = extract_fields_of(c.answer);
    EXPECT_EQ(std::string(slots.begin(), slots.end()), c.slots) << "answer \"" << c.answer << '"';
  }
}

TEST(BoundValue, WholeNumbersBetweenSpacesOrNothing) {
  constexpr bool kNone = false;
  struct Case {
    const char* answer;
    bool taken;
    int value;
  } cases[] = {
      {"45", true, 45},
      {"45 ", true, 45},
      {"  -97  ", true, -97},
      {"-100", true, -100},
      {"+7", true, 7},
      {"$1F", true, 31},
      {"-$1F", true, -31},
      {"+$1f", true, 31},
      {"   12", true, 12},
      {"32767", true, 32767},
      {"-32768", true, -32768},
      {"-$8000", true, -32768},
      {"00000000000000000000000000000000000000000000000037", true, 37},
      {"", kNone, 0},
      {"   ", kNone, 0},
      {"45.5", kNone, 0},
      {"125W", kNone, 0},
      {"4 5", kNone, 0},
      {"- 5", kNone, 0},
      {"--5", kNone, 0},
      {"-", kNone, 0},
      {"$", kNone, 0},
      {"$-1", kNone, 0},
      {"$G", kNone, 0},
      {"1F", kNone, 0},
      {"32768", kNone, 0},
      {"-32769", kNone, 0},
      {"$8000", kNone, 0},
      {"99999999999999999999999999999999999999999999999999", kNone, 0},
      {"\t5", kNone, 0},
      {"5\r", kNone, 0},
  };
  for (const Case& c : cases) {
    std::int16_t value = 1234;
    EXPECT_EQ(bound_value(c.answer, value), c.taken) << "answer \"" << c.answer << '"';
    EXPECT_EQ(value, c.taken ? c.value : 1234) << "answer \"" << c.answer << '"';
  }
}

}  // namespace
