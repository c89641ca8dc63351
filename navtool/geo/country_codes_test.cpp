// The country codes import takes: ISO 3166-1's and XK, in capitals only,
// with the common mistakes told apart.
#include "navtool/geo/country_codes.h"

#include <gtest/gtest.h>

namespace navtool {
namespace {

TEST(CountryCodes, KnowsTheAssignedCodesAndNamesTheOneMeant) {
  const struct {
    const char* code;
    bool known;
    const char* meant;  // the code a common mistake stands for; "" for none
  } cases[] = {
      {"US", true, ""},  {"GB", true, ""},    {"AD", true, ""},    {"ZW", true, ""},
      {"XK", true, ""},  {"UK", false, "GB"}, {"EL", false, "GR"}, {"ZZ", false, ""},
      {"us", false, ""}, {"USA", false, ""},  {"U", false, ""},    {"", false, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(known_country_code(c.code), c.known) << c.code;
    EXPECT_EQ(country_meant_by(c.code).code, c.meant) << c.code;
  }
}

}  // namespace
}  // namespace navtool
