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
      {"sl", "SL   "},          // lower case counts
      {"L I", "L I  "},         // not moved together: the space keeps its slot
      {"I, F, S", "I  F "},     // the S at position 7 is past the fifth slot
      {"", "     "},
      {"FLAGS", "FL  S"},       // other letters leave their slots empty
      {"IIIII", "IIIII"},
  };
  for (const Case& c : cases) {
    const auto slots = extract_fields_of(c.answer);
    EXPECT_EQ(std::string(slots.begin(), slots.end()), c.slots) << "answer \"" << c.answer << '"';
  }
}

TEST(BoundValue, WholeNumbersToTheEndElseZero) {
  struct Case {
    const char* answer;
    int value;
  } cases[] = {
      {"45", 45},         {"45 ", 0},      {"", 0},         {"-100", -100},
      {"+7", 7},          {"$1F", 31},     {"-$1F", -31},   {"99999", 0},
      {"4 5", 0},         {"   12", 12},   {"   ", 0},      {"-", 0},
      {"$", 0},           {"$G", 0},       {"4.5", 0},      {"1F", 0},
      {"32767", 32767},   {"-32768", -32768}, {"32768", 0}, {"$8000", 0},
      {"00000000000000000000000000000000000000000000000037", 37},
      {"99999999999999999999999999999999999999999999999999", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bound_value(c.answer), c.value) << "answer \"" << c.answer << '"';
  }
}

}  // namespace
