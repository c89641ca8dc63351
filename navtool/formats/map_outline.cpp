#include "navtool/formats/map_outline.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fstream>
#include <iterator>

#include "navtool/formats/json_out.h"
#include "navtool/run/output_files.h"
#include "navtool/run/tool_exit.h"

namespace navtool {
namespace {

// The deepest nesting of arrays and objects in text, strings passed over;
// it stops counting past kOutlineMaxDepth.
int nesting_depth(std::string_view text) {
  int depth = 0, deepest = 0;
  bool in_string = false, escaped = false;
  for (const char c : text) {
    if (in_string) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        in_string = false;
      continue;
    }
    if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      if (deepest > kOutlineMaxDepth) break;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

// Sets problem to "where: what" and gives false, for the callers to pass on.
bool refuse(std::string& problem, const std::string& where, std::string_view what) {
  problem = where;
  problem.append(": ").append(what);
  return false;
}

std::string join(const std::string& where, const char* name) {
  return where.empty() ? std::string(name) : where + "." + name;
}

std::string indexed(const std::string& where, std::size_t i) {
  return where + "[" + std::to_string(i) + "]";
}

// The member called name of object, or nullptr when it has none.
const Json* member(const Json& object, const char* name) {
  const auto found = object.find(name);
  return found == object.end() ? nullptr : &*found;
}

constexpr const char* kNotAPosition = "not a position (an array of two numbers or more)";

// Two finite numbers or more, longitude first.
bool is_position(const Json& position) {
  if (!position.is_array() || position.size() < 2) return false;
  return std::all_of(position.begin(), position.end(),
                     [](const Json& n) { return n.is_number() && std::isfinite(n.get<double>()); });
}

// An array of positions at where; with shape, a ring of it when it has two
// points or more.
bool read_ring(const Json& positions, const std::string& where, OutlineShape* shape, bool closed,
               std::string& problem) {
  if (!positions.is_array()) return refuse(problem, where, "not an array of positions");
  OutlineRing ring;
  ring.reserve(positions.size());
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const Json& position = positions[i];
    if (!is_position(position)) return refuse(problem, indexed(where, i), kNotAPosition);
    ring.push_back({position[0].get<double>(), position[1].get<double>()});
  }
  if (shape != nullptr && ring.size() >= 2) {
    shape->rings.push_back(std::move(ring));
    shape->closed.push_back(closed);
  }
  return true;
}

// Arrays nested depth deep around arrays of positions: 1 a line or a
// ring, 2 a polygon's rings or several lines, 3 several polygons.
bool read_rings(const Json& coordinates, const std::string& where, int depth, OutlineShape* shape,
                bool closed, std::string& problem) {
  if (depth == 1) return read_ring(coordinates, where, shape, closed, problem);
  if (!coordinates.is_array()) return refuse(problem, where, "not an array");
  for (std::size_t i = 0; i < coordinates.size(); ++i)
    if (!read_rings(coordinates[i], indexed(where, i), depth - 1, shape, closed, problem))
      return false;
  return true;
}

struct GeometryKind {
  const char* name;
  int depth;    // arrays around the positions; 0: one position
  bool drawn;   // points are not drawn
  bool closed;  // rings drawn back to their start and filled
};
constexpr GeometryKind kGeometryKinds[] = {
    {"Point", 0, false, false},     {"MultiPoint", 1, false, false},
    {"LineString", 1, true, false}, {"MultiLineString", 2, true, false},
    {"Polygon", 2, true, true},     {"MultiPolygon", 3, true, true},
};

// A geometry at where into shape. A GeometryCollection recurses, as deep as
// the text nests (bounded before the parse).
bool read_geometry(const Json& geometry, const std::string& where, OutlineShape& shape,
                   std::string& problem) {
  if (!geometry.is_object()) return refuse(problem, where, "not an object");
  const Json* type = member(geometry, "type");
  if (type == nullptr) return refuse(problem, join(where, "type"), "missing");
  if (!type->is_string()) return refuse(problem, join(where, "type"), "not a string");
  const std::string& kind = type->get_ref<const std::string&>();
  if (kind == "GeometryCollection") {
    const Json* parts = member(geometry, "geometries");
    const std::string at = join(where, "geometries");
    if (parts == nullptr || !parts->is_array()) return refuse(problem, at, "not an array");
    for (std::size_t i = 0; i < parts->size(); ++i)
      if (!read_geometry((*parts)[i], indexed(at, i), shape, problem)) return false;
    return true;
  }
  for (const GeometryKind& k : kGeometryKinds) {
    if (kind != k.name) continue;
    const Json* coordinates = member(geometry, "coordinates");
    const std::string at = join(where, "coordinates");
    if (coordinates == nullptr) return refuse(problem, at, "missing");
    if (k.depth == 0) return is_position(*coordinates) || refuse(problem, at, kNotAPosition);
    return read_rings(*coordinates, at, k.depth, k.drawn ? &shape : nullptr, k.closed, problem);
  }
  return refuse(problem, join(where, "type"),
                "\"" + shown_value(kind) + "\" is no GeoJSON geometry");
}

// A Feature at where: one shape of its geometry, none for a null geometry.
bool read_feature(const Json& feature, const std::string& where, std::vector<OutlineShape>& shapes,
                  std::string& problem) {
  if (!feature.is_object()) return refuse(problem, where, "not an object");
  const Json* type = member(feature, "type");
  if (type == nullptr || !type->is_string() || *type != "Feature")
    return refuse(problem, join(where, "type"), "not \"Feature\"");
  const Json* geometry = member(feature, "geometry");
  if (geometry == nullptr) return refuse(problem, join(where, "geometry"), "missing");
  if (geometry->is_null()) return true;  // a feature of no place
  OutlineShape shape;
  if (!read_geometry(*geometry, join(where, "geometry"), shape, problem)) return false;
  if (!shape.rings.empty()) shapes.push_back(std::move(shape));
  return true;
}

}  // namespace

bool parse_outline(std::string_view text, std::vector<OutlineShape>& shapes, std::string& problem) {
  shapes.clear();
  if (nesting_depth(text) > kOutlineMaxDepth) {
    problem = "arrays and objects nested deeper than " + std::to_string(kOutlineMaxDepth);
    return false;
  }
  Json outline;
  try {
    outline = Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    problem = "not JSON (" + shown_parse_error(e.what()) + ")";
    return false;
  }
  const Json* type = outline.is_object() ? member(outline, "type") : nullptr;
  if (type == nullptr) {
    problem = "not GeoJSON (no FeatureCollection, Feature or geometry)";
    return false;
  }
  if (!type->is_string()) return refuse(problem, "type", "not a string");
  if (*type == "Feature") return read_feature(outline, "", shapes, problem);
  if (*type != "FeatureCollection") {
    OutlineShape shape;
    if (!read_geometry(outline, "", shape, problem)) return false;
    if (!shape.rings.empty()) shapes.push_back(std::move(shape));
    return true;
  }
  const Json* features = member(outline, "features");
  if (features == nullptr || !features->is_array())
    return refuse(problem, "features", "not an array");
  for (std::size_t i = 0; i < features->size(); ++i)
    if (!read_feature((*features)[i], indexed("features", i), shapes, problem)) return false;
  return true;
}

void read_outline(const std::string& name, std::vector<OutlineShape>& shapes) {
  note_input(name);
  std::ifstream file(name, std::ios::binary);
  if (!file) fail_system(name, "cannot open", errno);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) fail_system(name, "cannot read", errno);
  std::string problem;
  if (!parse_outline(text, shapes, problem)) fail(name + ": " + problem);
}

}  // namespace navtool
