#include "records/upper_case.h"

#include <gtest/gtest.h>

namespace {

TEST(UpperCase, ChangesOnlyTheSmallLettersAToZ) {
  const struct {
    char in, out;
  } rows[] = {{'a', 'A'}, {'z', 'Z'}, {'q', 'Q'},   {'`', '`'},       {'{', '{'},
              {'A', 'A'}, {' ', ' '}, {'\r', '\r'}, {'\xE9', '\xE9'}, {'\xFA', '\xFA'}};
  for (const auto& row : rows) EXPECT_EQ(upper_case(row.in), row.out) << int(row.in);
}

}  // namespace
