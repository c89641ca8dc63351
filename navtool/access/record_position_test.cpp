/*
 * Holds the quick integer test of a position against the decoded position. For each pair of bounds
 * the whole-degree limits are worked out once, then tried on records on both sides of the equator;
 * wherever the quick test says inside, the decimal degrees must lie strictly between the bounds.
 */
#include "navtool/access/record_position.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/support/navaid_fixtures.h"

namespace navtool {
namespace {

using test_support::make_record;

// The test before decoding a position never takes one that is not within
// the bounds, wherever they fall between whole degrees, and takes those
// well inside them.
TEST(RecordDegreesSurelyInside, TakesOnlyPositionsWithinTheBounds) {
  constexpr double kNone = std::numeric_limits<double>::infinity();
  const struct {
    double low, high;
  } bounds[] = {{-3.5, 3.5}, {-3, 3},         {-2.999999, 2.999999}, {-1, 4.0000001},
                {0, 0},      {-kNone, kNone}, {kNone, -kNone},       {-kNone, 1}};
  // 63.9 is more than a sound position holds, but still below the 64 that the exponent test lets
  // through.
  const double minutes[] = {0, 1.5, 30, 59.99, 63.9};  // signed as the degrees
  for (const auto& b : bounds) {
    const WholeDegreesInside inside = whole_degrees_inside(b.low, b.high);
    for (int whole = -8; whole <= 8; ++whole)
      for (const double m : minutes)
        for (const double sign : {-1.0, 1.0}) {
          // Whole degrees of 0 carry no sign, so they are tried with minutes of either sign.
          if (whole != 0 && (whole < 0) != (sign < 0)) continue;
          const NavaidRecord rec = make_record(
              {"SEA", "V", 116.8, "SEATTLE,WA", whole, sign * m, -122, -18.6, 19, 'E', 354});
          const double degrees = record_lat_degrees(rec);
          if (record_degrees_surely_inside(rec, kLatitude, inside)) {
            EXPECT_GT(degrees, b.low) << whole << " " << sign * m << " in " << b.low;
            EXPECT_LT(degrees, b.high) << whole << " " << sign * m << " in " << b.high;
          }
        }
  }
  const NavaidRecord middle =
      make_record({"SEA", "V", 116.8, "SEATTLE,WA", 0, 30, -122, -18.6, 19, 'E', 354});
  // The limits here are floor(-1.5) = -2 and ceil(1.5) = 2, and 0 lies between them.
  EXPECT_TRUE(record_degrees_surely_inside(middle, kLatitude, whole_degrees_inside(-3.5, 3.5)));
  EXPECT_TRUE(record_degrees_surely_inside(middle, kLatitude, whole_degrees_inside(-kNone, kNone)));
  EXPECT_FALSE(
      record_degrees_surely_inside(middle, kLatitude, whole_degrees_inside(kNone, -kNone)));
}

}  // namespace
}  // namespace navtool
