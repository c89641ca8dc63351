/*
 * Holds parse_distance_nm to its contract with one table of texts it must convert to nautical
 * miles and another of texts it must refuse.
 */
#include "navtool/access/typed_distance.h"

#include <gtest/gtest.h>

#include <string>

namespace navtool {
namespace {

TEST(TypedDistance, NauticalMilesByDefaultAndThreeUnitsInEitherCase) {
  const struct {
    const char* text;
    double nm;
  } good[] = {
      {"60", 60},
      {"60nm", 60},
      {"60 NM", 60},
      {"+2.5nm", 2.5},
      {"1.852km", 1},
      {"185.2 Km", 100},
      {"0", 0},
      {"1e2", 100},
      {"1mi", 1609.344 / 1852},
      {"115.078MI", 115.078 * 1609.344 / 1852},
  };
  for (const auto& c : good) {
    // No expected value is negative, so a call that reports success without setting nm fails
    // below.
    double nm = -1;
    EXPECT_EQ(parse_distance_nm(c.text, nm), nullptr) << c.text;
    EXPECT_NEAR(nm, c.nm, 1e-9) << c.text;
  }
  for (const char* bad :
       {"", "nm", "60m", "60 miles", "60nm5", "nan", "inf", "1e999", "x60", "60,5", "-1", "-1km"}) {
    double nm = 7;
    const char* wrong = parse_distance_nm(bad, nm);
    // Stops here on null, since the std::string built from wrong below needs a real string.
    ASSERT_NE(wrong, nullptr) << bad;
    EXPECT_EQ(nm, 7) << bad;
    // A leading minus alone selects the range message, so -1km expects it while 1e999 expects the
    // other.
    EXPECT_EQ(std::string(wrong), std::string(bad).starts_with("-")
                                      ? "must be 0 or more"
                                      : "expected a distance, as in 60 (nautical miles), "
                                        "60nm, 110km or 70mi")
        << bad;
  }
}

}  // namespace
}  // namespace navtool
