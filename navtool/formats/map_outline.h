// The outlines a map draws beneath its points, read from a GeoJSON file: a
// FeatureCollection, a Feature or a bare geometry. Each feature gives one
// shape of rings, closed for Polygon and MultiPolygon, open for LineString
// and MultiLineString (a GeometryCollection gives its parts); points are
// not drawn. Every member read is checked for its type, and the nesting of
// arrays and objects is bounded, so no file can crash the reader: a file
// that is not such GeoJSON is refused with what is wrong and where
// ("features[3].geometry.coordinates[0][2]: not a position").
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace navtool {

using OutlineRing = std::vector<std::array<double, 2>>;  // [lon, lat] pairs

struct OutlineShape {
  std::vector<OutlineRing> rings;
  std::vector<bool> closed;  // for each ring: drawn back to its start and filled
};

// Deepest nesting of arrays and objects an outline may have: GeoJSON needs
// ten at most, a GeometryCollection inside another two more each.
constexpr int kOutlineMaxDepth = 64;

// Reads the GeoJSON text into shapes; false, with problem set to what is
// wrong, when it is not JSON or not such GeoJSON. Never ends the run.
bool parse_outline(std::string_view text, std::vector<OutlineShape>& shapes, std::string& problem);

// Reads the file into shapes. A file that cannot be read or that
// parse_outline refuses ends the run (tool_exit.h) with "NAME: problem".
void read_outline(const std::string& name, std::vector<OutlineShape>& shapes);

}  // namespace navtool
