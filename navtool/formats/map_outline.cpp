#include "navtool/formats/map_outline.h"

#include <cerrno>
#include <fstream>

#include "navtool/data/output_files.h"
#include "navtool/data/tool_exit.h"
#include "navtool/formats/json_out.h"

namespace navtool {
namespace {

void add_ring(OutlineShape& shape, const Json& coordinates, bool closed) {
  OutlineRing ring;
  for (const Json& position : coordinates) {
    if (!position.is_array() || position.size() < 2 || !position[0].is_number() ||
        !position[1].is_number())
      continue;
    ring.push_back({position[0].get<double>(), position[1].get<double>()});
  }
  if (ring.size() < 2) return;
  shape.rings.push_back(std::move(ring));
  shape.closed.push_back(closed);
}

void add_geometry(OutlineShape& shape, const Json& geometry) {
  if (!geometry.is_object()) return;
  const std::string type = geometry.value("type", "");
  const Json& coordinates = geometry.contains("coordinates") ? geometry["coordinates"] : Json();
  if (type == "GeometryCollection" && geometry.contains("geometries")) {
    for (const Json& part : geometry["geometries"]) add_geometry(shape, part);
  } else if (!coordinates.is_array()) {
    return;
  } else if (type == "LineString") {
    add_ring(shape, coordinates, false);
  } else if (type == "Polygon" || type == "MultiLineString") {
    for (const Json& ring : coordinates) add_ring(shape, ring, type == "Polygon");
  } else if (type == "MultiPolygon") {
    for (const Json& polygon : coordinates)
      for (const Json& ring : polygon) add_ring(shape, ring, true);
  }
}

}  // namespace

void read_outline(const std::string& name, std::vector<OutlineShape>& shapes) {
  note_input(name);
  std::ifstream file(name, std::ios::binary);
  if (!file) fail_system(name, "cannot open", errno);
  Json outline;
  try {
    outline = Json::parse(file);
  } catch (const Json::exception& e) {
    fail(name + ": not JSON (" + e.what() + ")");
  }
  std::vector<const Json*> geometries;
  const std::string type = outline.is_object() ? outline.value("type", "") : "";
  if (type == "FeatureCollection" && outline.contains("features") && outline["features"].is_array()) {
    for (const Json& feature : outline["features"])
      if (feature.is_object() && feature.contains("geometry")) geometries.push_back(&feature["geometry"]);
  } else if (type == "Feature" && outline.contains("geometry")) {
    geometries.push_back(&outline["geometry"]);
  } else if (!type.empty()) {
    geometries.push_back(&outline);
  } else {
    fail(name + ": not GeoJSON (no FeatureCollection, Feature or geometry)");
  }
  for (const Json* geometry : geometries) {
    OutlineShape shape;
    add_geometry(shape, *geometry);
    if (!shape.rings.empty()) shapes.push_back(std::move(shape));
  }
}

}  // namespace navtool
