#include "navtool/formats/map_labels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace navtool {
namespace {

bool boxes_apart(const LabelBox& a, const LabelBox& b) {
  return a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
}

double distance_to_box(const LabelBox& box, double x, double y) {
  return std::hypot(x - std::clamp(x, box.left, box.right), y - std::clamp(y, box.top, box.bottom));
}

TEST(MapLabels, TheMetricSumsEachCharactersAdvance) {
  EXPECT_DOUBLE_EQ(label_width("SEA 116.8", 10),
                   label_width("SEA", 10) + label_width(" 116.8", 10));
  EXPECT_DOUBLE_EQ(label_width("SEA", 20), 2 * label_width("SEA", 10));
  EXPECT_GT(label_width("WWW", 10), label_width("MMM", 10));
  EXPECT_GT(label_width("MMM", 10), label_width("III", 10));
  EXPECT_DOUBLE_EQ(label_width("", 10), 0);
  const LabelBox box = label_text_box(5, 20, 30, 10);
  EXPECT_DOUBLE_EQ(box.left, 5);
  EXPECT_DOUBLE_EQ(box.right, 35);
  EXPECT_LT(box.top, 20 - 7);  // the capitals' tops
  EXPECT_GT(box.bottom, 20);   // the descenders' feet
}

TEST(MapLabels, ALabelTakesTheFirstPlaceThatIsFreeAndInsideTheFrame) {
  const LabelBox frame{0, 0, 200, 100};
  std::vector<PlacedLabel> placed;
  // Alone in the middle: to the right of the point, level with it.
  place_labels({{100, 50, 8, 40}}, {0}, frame, 10, placed);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_GE(placed[0].box.left, 108);
  EXPECT_LT(placed[0].box.top, 50);
  EXPECT_GT(placed[0].box.bottom, 50);
  // At the right edge: to its left. At the top right corner: below left.
  place_labels({{195, 50, 8, 40}}, {0}, frame, 10, placed);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_LE(placed[0].box.right, 187);
  place_labels({{195, 3, 4, 40}}, {0}, frame, 10, placed);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_LE(placed[0].box.right, 195);
  EXPECT_GT(placed[0].box.top, 3);
  // The second of two points side by side goes elsewhere than its right,
  // where the first one's label stands.
  place_labels({{100, 50, 8, 40}, {100, 30, 8, 40}}, {1, 0}, frame, 10, placed);
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_EQ(placed[0].spot, 1u);
  EXPECT_TRUE(boxes_apart(placed[0].box, placed[1].box));
  // Wider than the frame: left out.
  place_labels({{100, 50, 8, 300}}, {0}, frame, 10, placed);
  EXPECT_TRUE(placed.empty());
  // Only those in the order are labelled; the others still stand in the way.
  place_labels({{100, 50, 8, 40}, {125, 50, 8, 40}}, {0}, frame, 10, placed);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_GE(distance_to_box(placed[0].box, 125, 50), 8 + kLabelPad);
}

TEST(MapLabels, CrowdedPointsGetOnlyLabelsThatKeepClearOfEverything) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> across(0, 400), down(0, 300), reach(4, 8.2), width(20, 70);
  const LabelBox frame{0, 0, 400, 300};
  for (const int n : {20, 200, 2000}) {
    std::vector<LabelSpot> spots;
    std::vector<std::size_t> order;
    for (int i = 0; i < n; ++i) {
      spots.push_back({across(random), down(random), reach(random), width(random)});
      order.push_back(static_cast<std::size_t>(i));
    }
    std::vector<PlacedLabel> placed;
    place_labels(spots, order, frame, 10, placed);
    // Few points are nearly all labelled; among thousands, none fits.
    if (n == 20) {
      EXPECT_GE(placed.size(), 15u);
    }
    if (n == 200) {
      EXPECT_GT(placed.size(), 0u);
    }
    for (std::size_t i = 0; i < placed.size(); ++i) {
      const LabelBox& box = placed[i].box;
      EXPECT_TRUE(box.left >= 0 && box.right <= 400 && box.top >= 0 && box.bottom <= 300);
      EXPECT_NEAR(box.right - box.left, spots[placed[i].spot].width, 1e-9);
      for (std::size_t j = i + 1; j < placed.size(); ++j) {
        LabelBox grown = box;
        grown.left -= kLabelPad;
        grown.right += kLabelPad;
        grown.top -= kLabelPad;
        grown.bottom += kLabelPad;
        EXPECT_TRUE(boxes_apart(grown, placed[j].box)) << n << " " << i << " " << j;
      }
      for (const LabelSpot& spot : spots)
        EXPECT_GE(distance_to_box(box, spot.x, spot.y), spot.reach + kLabelPad - 1e-9) << n;
    }
  }
}

}  // namespace
}  // namespace navtool
