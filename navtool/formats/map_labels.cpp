#include "navtool/formats/map_labels.h"

#include <algorithm>
#include <array>

namespace navtool {
namespace {

// Capitals and digits stand this far above the baseline, descenders reach
// this far below it, in em.
constexpr double kAscent = 0.76, kDescent = 0.24;
// A label keeps this far (px) from the reach of its symbol.
constexpr double kSymbolGap = 2;

// Advances in em, the wider of the two common sans-serif families at each
// character, rounded up; 1 em for whatever is not listed.
double advance(char c) {
  if (c >= '0' && c <= '9') return 0.64;
  switch (c) {
    case ' ':
    case '.':
    case ',':
    case '\'': return 0.32;
    case ':':
    case '-':
    case '/':
    case '(':
    case ')': return 0.40;
    case 'I':
    case 'J':
    case 'i':
    case 'j':
    case 'l': return 0.30;
    case 'f':
    case 'r':
    case 't': return 0.42;
    case 'm': return 0.98;
    case 'M': return 0.87;
    case 'W': return 1.0;
    case 'w': return 0.82;
    case 'C':
    case 'D':
    case 'G':
    case 'H':
    case 'N':
    case 'O':
    case 'Q':
    case 'U': return 0.79;
    default: return c >= 'A' && c <= 'Z' ? 0.70 : c >= 'a' && c <= 'z' ? 0.64 : 1.0;
  }
}

bool boxes_meet(const LabelBox& a, const LabelBox& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// True when the box comes within r of (x, y).
bool box_meets_circle(const LabelBox& box, double x, double y, double r) {
  const double dx = x - std::clamp(x, box.left, box.right);
  const double dy = y - std::clamp(y, box.top, box.bottom);
  return dx * dx + dy * dy < r * r;
}

LabelBox padded(const LabelBox& box) {
  return {box.left - kLabelPad, box.top - kLabelPad, box.right + kLabelPad, box.bottom + kLabelPad};
}

}  // namespace

double label_width(std::string_view text, double font_px) {
  double em = 0;
  for (const char c : text) em += advance(c);
  return em * font_px;
}

LabelBox label_text_box(double x, double y, double width, double font_px) {
  return {x, y - kAscent * font_px, x + width, y + kDescent * font_px};
}

void place_labels(const std::vector<LabelSpot>& spots, const std::vector<std::size_t>& order,
                  const LabelBox& frame, double font_px, std::vector<PlacedLabel>& placed) {
  placed.clear();
  const double height = (kAscent + kDescent) * font_px;
  for (const std::size_t i : order) {
    const LabelSpot& spot = spots[i];
    const double w = spot.width, d = spot.reach + kSymbolGap, diagonal = d * 0.7072;
    // The left edge and the top of the text's box from the point, in the
    // order tried: right, upper right, lower right, left, upper left,
    // lower left, above, below.
    const std::array<std::array<double, 2>, 8> places = {{{d, -height / 2},
                                                          {diagonal, -diagonal - height},
                                                          {diagonal, diagonal},
                                                          {-d - w, -height / 2},
                                                          {-diagonal - w, -diagonal - height},
                                                          {-diagonal - w, diagonal},
                                                          {-w / 2, -d - height},
                                                          {-w / 2, d}}};
    for (const auto& [dx, dy] : places) {
      const double x = spot.x + dx, y = spot.y + dy + kAscent * font_px;
      const LabelBox box = label_text_box(x, y, w, font_px);
      if (box.left < frame.left || box.right > frame.right || box.top < frame.top ||
          box.bottom > frame.bottom)
        continue;
      const LabelBox clear = padded(box);
      const bool free =
          std::none_of(placed.begin(), placed.end(),
                       [&](const PlacedLabel& other) { return boxes_meet(clear, other.box); }) &&
          std::none_of(spots.begin(), spots.end(), [&](const LabelSpot& other) {
            return box_meets_circle(clear, other.x, other.y, other.reach);
          });
      if (!free) continue;
      placed.push_back({i, x, y, box});
      break;
    }
  }
}

}  // namespace navtool
