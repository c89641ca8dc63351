#include "navtool/geo/map_view.h"

#include <gtest/gtest.h>

#include <vector>

namespace navtool {
namespace {

// The margins are 5% of the span, at least half a degree, within the globe.
struct FitCase {
  const char* what;
  std::vector<double> lats, lons;
  double south, north, west, east;
};

TEST(MapView, TheFittedViewCrossesTheDateLineOnlyWhenThatIsNarrower) {
  const FitCase cases[] = {
      {"no positions: the globe", {}, {}, -90, 90, -180, 180},
      {"one point", {0}, {10}, -0.5, 0.5, 9.5, 10.5},
      {"the states between the oceans", {25, 49}, {-125, -70}, 23.8, 50.2, -127.75, -67.25},
      // Guam at 144.8 E to the east coast at 70 W the other way round is
      // 145.2 degrees; across Europe it would be 314.8.
      {"with Alaska and Guam", {13.5, 60}, {-170, -70, 144.8}, 11.175, 62.325, 137.54, 297.26},
      {"two points beside the date line", {0, 0}, {-179, 179}, -0.5, 0.5, 178.5, 181.5},
      {"as wide either way: not across", {0, 0}, {0, 180}, -0.5, 0.5, -9, 180},
      {"a quarter narrower across: not across", {0, 0}, {-160, -40, 80, 160}, -0.5, 0.5, -176, 176},
      {"the world", {-89, 82}, {-179.9, -100, -20, 60, 140, 179.3}, -90, 90, -180, 180},
      {"held within the globe", {89.9, 80}, {-179.8, -100}, 79.5, 90, -180, -96.01},
  };
  for (const FitCase& c : cases) {
    const MapView view = fitted_view(c.lats, c.lons);
    EXPECT_NEAR(view.south, c.south, 1e-9) << c.what;
    EXPECT_NEAR(view.north, c.north, 1e-9) << c.what;
    EXPECT_NEAR(view.west, c.west, 1e-9) << c.what;
    EXPECT_NEAR(view.east, c.east, 1e-9) << c.what;
  }
}

TEST(MapView, AViewAcrossTheDateLineDrawsTheWestOfItFurtherEast) {
  const MapView across = fitted_view({13.5, 60}, {-170, -70, 144.8});
  EXPECT_EQ(view_lon(across, -170), 190);
  EXPECT_EQ(view_lon(across, -70), 290);
  EXPECT_EQ(view_lon(across, 144.8), 144.8);
  const MapView within = fitted_view({25, 49}, {-125, -70});
  EXPECT_EQ(view_lon(within, -125), -125);
  // -180 and 180 are one meridian, drawn at the edge of a view that ends
  // there; other points off the view stay as they are.
  const MapView to_180 = box_view(-20, -10, 170, 180);
  EXPECT_EQ(view_lon(to_180, -180), 180);
  EXPECT_EQ(view_lon(to_180, -179), -179);
  const MapView from_180 = box_view(-20, -10, -180, -170);
  EXPECT_EQ(view_lon(from_180, 180), -180);
  EXPECT_EQ(view_lon(fitted_view({0, 0}, {-180, 175}), -180), 180);
}

}  // namespace
}  // namespace navtool
