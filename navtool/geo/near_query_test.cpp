#include "navtool/geo/near_query.h"

#include <gtest/gtest.h>

#include <cmath>

#include "navtool/geo/great_circle.h"
#include "tests/support/navaid_fixtures.h"

namespace navtool {
namespace {

using test_support::make_record;

// On a sphere of the mean radius, 6371.0088 km, a degree of a great circle is 2 pi R / 360.
constexpr double kDegreeNm = 2 * 3.14159265358979323846 * (6371008.8 / 1852) / 360;

TEST(GreatCircle, DistancesAndBearingsOfKnownPlaces) {
  EXPECT_NEAR(great_circle_nm(0, 0, 1, 0), kDegreeNm, 1e-3);
  EXPECT_NEAR(great_circle_nm(0, 0, 0, 90), 90 * kDegreeNm, 1e-2);
  EXPECT_NEAR(great_circle_nm(0, 179.5, 0, -179.5), kDegreeNm, 1e-3);  // across the date line
  EXPECT_NEAR(great_circle_nm(90, 0, -90, 0), 180 * kDegreeNm, 1e-2);
  EXPECT_NEAR(initial_bearing(0, 0, 1, 0), 0, 1e-9);
  EXPECT_NEAR(initial_bearing(0, 0, 0, 1), 90, 1e-9);
  EXPECT_NEAR(initial_bearing(0, 0, -1, 0), 180, 1e-9);
  EXPECT_NEAR(initial_bearing(0, 0, 0, -1), 270, 1e-9);
  EXPECT_NEAR(initial_bearing(0, 179.5, 0, -179.5), 90, 1e-9);
  // Leaving 60 N for a point due east on the parallel, a great circle
  // starts north of east: sin(bearing) = cos(lat2) sin(dlon) / sin(d).
  const double d = great_circle_nm(60, 0, 60, 10) / (6371008.8 / 1852);
  EXPECT_NEAR(initial_bearing(60, 0, 60, 10),
              std::asin(0.5 * std::sin(10 * 3.14159265358979323846 / 180) / std::sin(d)) * 180 /
                  3.14159265358979323846,
              1e-6);
  // The destination lies at the distance and on the bearing set out on,
  // across the date line and over the pole too.
  const double outs[][4] = {{47.45, -122.31, 0, 40},
                            {47.45, -122.31, 135, 250},
                            {0, 179.5, 90, 120},
                            {-33.9, 151.2, 300, 4000},
                            {89.5, 10, 0, 120}};
  for (const auto& [lat, lon, bearing, nm] : outs) {
    double lat2 = 0, lon2 = 0;
    destination(lat, lon, bearing, nm, lat2, lon2);
    EXPECT_NEAR(great_circle_nm(lat, lon, lat2, lon2), nm, 1e-6) << lat << " " << bearing;
    EXPECT_TRUE(lon2 >= -180 && lon2 < 180) << lon2;
    if (lat < 89) {
      EXPECT_NEAR(initial_bearing(lat, lon, lat2, lon2), bearing, 1e-6) << lat;
    }
  }
  double lat2 = 0, lon2 = 0;
  destination(0, 179.5, 90, kDegreeNm, lat2, lon2);
  EXPECT_NEAR(lat2, 0, 1e-9);
  EXPECT_NEAR(lon2, -179.5, 1e-9);
  EXPECT_NEAR(magnetic_bearing(10, 15), 355, 1e-9);   // 15 E
  EXPECT_NEAR(magnetic_bearing(350, -20), 10, 1e-9);  // 20 W
}

TEST(NearQuery, NearestFirstWithinTheRadiusAndAtMostN) {
  // A VOR a degree east of the point with 10 E: the point is on its 260 radial.
  const std::vector<NavaidRecord> records = {
      make_record({"FAR", "N", 300, "", 3, 0, 0, 0, 0, 'E', 0}),
      make_record({"EAST", "V", 110, "", 0, 0, 1, 0, 10, 'E', 0}),
      make_record({"NORTH", "A", 0, "", 2, 0, 0, 0, 5, 'W', 0}),
      make_record({"TWIN", "A", 0, "", 0, 0, -1, 0, 0, 'E', 0}),
  };
  NearQuery query;
  ASSERT_EQ(parse_near("0,0", query), nullptr);
  std::vector<NearMatch> matches;
  select_near(query, records, matches);
  ASSERT_EQ(matches.size(), 4u);
  EXPECT_EQ(matches[0].index, 1u);  // EAST and TWIN at one distance: in their order
  EXPECT_EQ(matches[1].index, 3u);
  EXPECT_EQ(matches[2].index, 2u);
  EXPECT_EQ(matches[3].index, 0u);
  EXPECT_NEAR(matches[0].fields.distance_nm, kDegreeNm, 1e-3);
  EXPECT_NEAR(matches[0].fields.bearing_true, 270, 1e-9);
  EXPECT_NEAR(matches[0].fields.bearing_mag, 260, 1e-9);
  EXPECT_NEAR(matches[2].fields.bearing_true, 180, 1e-9);
  EXPECT_NEAR(matches[2].fields.bearing_mag, 185, 1e-9);

  query.has_radius = true;
  query.radius_nm = 2.5 * kDegreeNm;
  select_near(query, records, matches);
  EXPECT_EQ(matches.size(), 3u);
  query.nearest = 1;
  select_near(query, records, matches);
  ASSERT_EQ(matches.size(), 1u);
  EXPECT_EQ(matches[0].index, 1u);
}

TEST(NearQuery, AnIdentGivesItsRecordsPointUnlessTheyLieApart) {
  std::vector<NavaidRecord> records = {
      make_record({"SEA", "VT", 116.8, "", 47, 26.1, -122, -18.6, 19, 'E', 0}),
      make_record({"SEA", "D", 116.8, "", 47, 26.1, -122, -18.6, 19, 'E', 0}),
  };
  NearQuery query;
  ASSERT_EQ(parse_near("sea", query), nullptr);
  EXPECT_EQ(find_near_point(query, records), "");
  EXPECT_NEAR(query.lat, 47.435, 1e-6);
  EXPECT_NEAR(query.lon, -122.31, 1e-6);
  records.push_back(make_record({"SEA", "N", 300, "", 10, 0, 10, 0, 0, 'E', 0}));
  EXPECT_EQ(find_near_point(query, records).rfind("--near SEA: 3 records have this ident, ", 0),
            0u);
  query.ident = "XYZ";
  EXPECT_EQ(find_near_point(query, records), "--near XYZ: no record has this ident");
  for (const char* bad : {"", "TOOLONG", "91,0", "1,x", "0,181"})
    EXPECT_NE(parse_near(bad, query), nullptr) << bad;
}

}  // namespace
}  // namespace navtool
