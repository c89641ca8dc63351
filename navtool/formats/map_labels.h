// Labels beside the symbols of the SVG map, placed as a chart places them:
// each in the first of eight places around its point (right, upper right,
// lower right, left, upper left, lower left, above, below) where it is
// clear of every label placed before it and of every symbol, and inside
// the frame; a label that fits nowhere is left out. A label is measured by
// a fixed metric (label_width) that no common sans-serif face exceeds, so
// what is clear here is clear as any renderer draws it. The map page
// places its labels the same way, by the browser's own measure.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace navtool {

// Labels are this many px high, set in sans-serif.
constexpr double kLabelFontPx = 10;
// A label's box reaches this far beyond its text: two labels or a label and
// a symbol never touch.
constexpr double kLabelPad = 1;

struct LabelBox {
  double left = 0, top = 0, right = 0, bottom = 0;  // px, y down
};

// A symbol and its label: its point, how far its ink reaches and the width
// of its label's text.
struct LabelSpot {
  double x = 0, y = 0;  // px
  double reach = 0;     // px from the point
  double width = 0;     // label_width of the text
};

struct PlacedLabel {
  std::size_t spot = 0;  // index in the spots
  double x = 0, y = 0;   // where the text starts, on its baseline
  LabelBox box;          // the text's box (label_text_box)
};

// The width of text at font_px: the sum of each character's widest
// advance among the common sans-serif faces.
double label_width(std::string_view text, double font_px);

// The box of a text width wide that starts at x on baseline y: from the
// top of its capitals to the foot of its descenders.
LabelBox label_text_box(double x, double y, double width, double font_px);

// Places the labels of spots in the order given (indices into spots),
// each clear of the labels placed before it (by kLabelPad) and of the
// symbol of every spot (the circle of its reach), its text inside frame.
// Sets placed to those that fit, in the order placed. For the few labels
// of an SVG map: it compares each place with every label and symbol.
void place_labels(const std::vector<LabelSpot>& spots, const std::vector<std::size_t>& order,
                  const LabelBox& frame, double font_px, std::vector<PlacedLabel>& placed);

}  // namespace navtool
