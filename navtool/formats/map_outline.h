// The outlines a map draws beneath its points, read from a GeoJSON file: a
// FeatureCollection, a Feature or a bare geometry. Each feature gives one
// shape of rings, closed for Polygon and MultiPolygon, open for LineString
// and MultiLineString (a GeometryCollection gives its parts); positions that
// are not two numbers and members of other kinds are passed over.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace navtool {

using OutlineRing = std::vector<std::array<double, 2>>;  // [lon, lat] pairs

struct OutlineShape {
  std::vector<OutlineRing> rings;
  std::vector<bool> closed;  // for each ring: drawn back to its start and filled
};

// Reads the file into shapes. A file that cannot be read or is no GeoJSON
// ends the run (tool_exit.h) with its name and what is wrong.
void read_outline(const std::string& name, std::vector<OutlineShape>& shapes);

}  // namespace navtool
