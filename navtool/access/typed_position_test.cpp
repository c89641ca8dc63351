#include "navtool/access/typed_position.h"

#include <gtest/gtest.h>

#include <cmath>

namespace navtool {
namespace {

// Every form gives the same point; what a person cannot mean is refused.
TEST(TypedPosition, TheFormsOfAListingAChartAndAListGiveOnePoint) {
  const double kLat = 47 + 26.1 / 60, kLon = -(122 + 18.6 / 60);
  const struct {
    const char* text;
    double lat, lon;
  } good[] = {
      {"47.435,-122.31", 47.435, -122.31},
      {"+47.435, -122.31", 47.435, -122.31},
      {"47:26.1,-122:-18.6", kLat, kLon},  // the listing's own form
      {"47:26.1,-122:18.6", kLat, kLon},
      {"N47 26.1 W122 18.6", kLat, kLon},
      {"n47 26.1 w122 18.6", kLat, kLon},
      {"N47:26.1,W122:18.6", kLat, kLon},
      {"N47 26.1, W122 18.6", kLat, kLon},
      {"47 26.1N 122 18.6W", kLat, kLon},
      {"47.435N,122.31W", 47.435, -122.31},
      {"47.435N 122.31W", 47.435, -122.31},
      {"N47W122", 47, -122},
      {"S33 56 E151 10.5", -(33 + 56 / 60.0), 151 + 10.5 / 60},
      {"0:-30,0:-15", -0.5, -0.25},  // minutes alone carry the sign of 0 degrees
      {"-0:30,-0.25", -0.5, -0.25},
      {"0,0", 0, 0},
  };
  for (const auto& c : good) {
    double lat = 99, lon = 999;
    ASSERT_TRUE(parse_lat_lon(c.text, lat, lon)) << c.text;
    EXPECT_NEAR(lat, c.lat, 1e-12) << c.text;
    EXPECT_NEAR(lon, c.lon, 1e-12) << c.text;
  }
  for (const char* bad : {
           "",
           "47.435",          // one number
           "47.435 -122.31",  // two numbers with no comma or letters
           "47,-122,3",       // three
           "47:26.1",         // a latitude alone
           "W122 N47",        // the longitude first
           "47E,122N",        // letters of the other axis
           "S-33,E151",       // a letter and a sign
           "N47 -26,W122",    // a sign on the minutes after a letter
           "47:-26.1,-122",   // minutes against the degrees' sign
           "47:60,-122",      // minutes of 60
           "47.5:10,-122",    // minutes after a fraction of a degree
           "47:26:06,-122",   // seconds
           "nan,0",
           "inf,0",
           "47,x",
           "47 26.1N",
       }) {
    double lat = 99, lon = 999;
    EXPECT_FALSE(parse_lat_lon(bad, lat, lon)) << bad;
    EXPECT_EQ(lat, 99) << bad;  // left as it was
    EXPECT_EQ(lon, 999) << bad;
  }
}

TEST(TypedPosition, ALatitudeOrLongitudeAlone) {
  double degrees = 0;
  EXPECT_TRUE(parse_latitude(" 47 26.1N ", degrees));
  EXPECT_NEAR(degrees, 47.435, 1e-12);
  EXPECT_TRUE(parse_longitude("122:18.6 W", degrees));
  EXPECT_NEAR(degrees, -122.31, 1e-12);
  EXPECT_TRUE(parse_longitude("-170", degrees));
  EXPECT_EQ(degrees, -170);
  EXPECT_FALSE(parse_latitude("W122", degrees));
  EXPECT_FALSE(parse_longitude("N47", degrees));
  // The range is the caller's: 91 is a latitude's form.
  EXPECT_TRUE(parse_latitude("91", degrees));
}

}  // namespace
}  // namespace navtool
