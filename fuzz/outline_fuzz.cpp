// Any bytes as the GeoJSON of map --outline: the reader never crashes nor
// ends the run, whatever the nesting or the types of the members; it either
// refuses the text with a reason or gives shapes whose every ring has two
// finite points or more, each with its closed mark.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "navtool/formats/map_outline.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<navtool::OutlineShape> shapes;
  std::string problem;
  if (!navtool::parse_outline(text, shapes, problem)) {
    if (problem.empty()) std::abort();
    return 0;
  }
  for (const navtool::OutlineShape& shape : shapes) {
    if (shape.rings.empty() || shape.rings.size() != shape.closed.size()) std::abort();
    for (const navtool::OutlineRing& ring : shape.rings) {
      if (ring.size() < 2) std::abort();
      for (const auto& [lon, lat] : ring)
        if (!std::isfinite(lon) || !std::isfinite(lat)) std::abort();
    }
  }
  return 0;
}
