// The region table: every ring's points in one array, and a grid of
// one-degree cells. For each feature with an edge in a cell or holding the
// cell's reference point, the cell has an entry: whether the reference
// point lies inside the feature, and the feature's edges that touch the
// cell. A position is inside a feature when the reference point is,
// flipped once for each of those edges that the path from the reference
// point to the position crosses (up or down the reference point's
// meridian, then along the position's parallel, both within the cell).
// Rings are plane polygons in longitude and latitude, even-odd filled: a
// feature's holes are rings like the others.
#include "navtool/geo/regions.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <vector>

namespace navtool {
namespace {

using Json = nlohmann::json;

constexpr int kColumns = 360;  // one-degree cells from -180 east
constexpr int kRows = 180;     // and from -90 north
// The reference point of a cell, off its centre by an amount no outline's
// rounded coordinates hit, so that no edge passes through it.
constexpr double kReferenceOffset = 0.5 + 1.2345678e-7;

struct Point {
  double lon, lat;
};

// An entry of a cell for one feature.
struct CellEntry {
  std::uint32_t feature;      // index in the file's order: lower wins
  bool reference_inside;      // the cell's reference point lies inside the feature
  std::uint32_t edges_begin;  // the feature's edges touching the cell:
  std::uint32_t edges_end;    //   edge_refs[edges_begin, edges_end)
};

struct RegionTable {
  bool loaded = false;
  std::vector<RegionCode> codes;  // each feature's codes, in the file's order
  std::vector<bool>
      seek_subdivision;       // the feature is a country whose subdivisions the file also has
  std::vector<Point> points;  // the rings' points, each ring closed (last == first)
  std::vector<std::uint32_t> edge_refs;   // an edge as the index of its first point
  std::vector<CellEntry> entries;         // by cell, each cell's by feature
  std::vector<std::uint32_t> cell_first;  // cell c's entries: [cell_first[c], cell_first[c + 1])
};

// The program's region table.
RegionTable table;

int column_of(double lon) {
  const int c = static_cast<int>(std::floor(lon + 180));
  return std::clamp(c, 0, kColumns - 1);
}
int row_of(double lat) {
  const int r = static_cast<int>(std::floor(lat + 90));
  return std::clamp(r, 0, kRows - 1);
}
double reference_lon(int column) { return column - 180 + kReferenceOffset; }
double reference_lat(int row) { return row - 90 + kReferenceOffset; }

// The two-letter or shorter upper-case code of a property, or "" when the
// property is absent; false when it is there but no such code.
template <std::size_t N>
bool read_code(const Json& properties, const char* key, std::array<char, N>& code) {
  code.fill('\0');
  if (!properties.contains(key)) return true;
  const Json& value = properties[key];
  if (!value.is_string()) return false;
  const std::string text = value.get<std::string>();
  if (text.empty() || text.size() > N - 1) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    code[i] = c;
  }
  return true;
}

// Appends one ring of positions [[lon, lat], ...], closed; false when it is
// no such ring.
bool read_ring(const Json& ring, std::vector<Point>& points) {
  if (!ring.is_array() || ring.size() < 3) return false;
  const std::size_t first = points.size();
  for (const Json& position : ring) {
    if (!position.is_array() || position.size() < 2 || !position[0].is_number() ||
        !position[1].is_number())
      return false;
    points.push_back({position[0].get<double>(), position[1].get<double>()});
  }
  if (points.back().lon != points[first].lon || points.back().lat != points[first].lat)
    points.push_back(points[first]);
  return true;
}

// The rings of a Polygon or MultiPolygon geometry, appended with their
// edges and each edge's feature; false when it is neither.
bool read_geometry(const Json& geometry, std::uint32_t feature, std::vector<std::uint32_t>& edges,
                   std::vector<std::uint32_t>& edge_feature) {
  if (!geometry.is_object() || !geometry.contains("type") || !geometry.contains("coordinates"))
    return false;
  const Json& type = geometry["type"];
  const Json& coordinates = geometry["coordinates"];
  if (!coordinates.is_array()) return false;
  std::vector<const Json*> polygons;
  if (type == "Polygon") {
    polygons.push_back(&coordinates);
  } else if (type == "MultiPolygon") {
    for (const Json& polygon : coordinates) polygons.push_back(&polygon);
  } else {
    return false;
  }
  for (const Json* polygon : polygons) {
    if (!polygon->is_array()) return false;
    for (const Json& ring : *polygon) {
      const std::size_t first = table.points.size();
      if (!read_ring(ring, table.points)) return false;
      for (std::size_t i = first; i + 1 < table.points.size(); ++i) {
        edges.push_back(static_cast<std::uint32_t>(i));
        edge_feature.push_back(feature);
      }
    }
  }
  return true;
}

// What the index is built from: (cell, feature, edge) for each cell an
// edge's box touches, and (cell, feature) for each reference point inside.
struct CellItem {
  std::uint32_t cell, feature, edge;  // edge = kNoEdge for a reference point inside
};
constexpr std::uint32_t kNoEdge = 0xFFFFFFFF;

void add_edge_items(const std::vector<std::uint32_t>& edges,
                    const std::vector<std::uint32_t>& edge_feature, std::vector<CellItem>& items) {
  for (std::size_t e = 0; e < edges.size(); ++e) {
    const Point& a = table.points[edges[e]];
    const Point& b = table.points[edges[e] + 1];
    const double west = std::min(a.lon, b.lon), east = std::max(a.lon, b.lon);
    if (east < -180 || west >= 180) continue;  // a copy beyond the date line: no cell
    const int c0 = column_of(west), c1 = column_of(east);
    const int r0 = row_of(std::min(a.lat, b.lat)), r1 = row_of(std::max(a.lat, b.lat));
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c)
        items.push_back({static_cast<std::uint32_t>(r * kColumns + c), edge_feature[e], edges[e]});
  }
}

// The reference points inside each feature, row by row: along a row's
// reference parallel the crossings of each feature's edges, sorted; a
// reference point is inside where an odd number of them lie west of it.
void add_inside_items(const std::vector<std::uint32_t>& edges,
                      const std::vector<std::uint32_t>& edge_feature,
                      std::vector<CellItem>& items) {
  struct Crossing {
    int row;
    std::uint32_t feature;
    double lon;
  };
  std::vector<Crossing> crossings;
  for (std::size_t e = 0; e < edges.size(); ++e) {
    const Point& a = table.points[edges[e]];
    const Point& b = table.points[edges[e] + 1];
    const int r0 = row_of(std::min(a.lat, b.lat)), r1 = row_of(std::max(a.lat, b.lat));
    for (int r = r0; r <= r1; ++r) {
      const double y = reference_lat(r);
      if ((a.lat > y) == (b.lat > y)) continue;
      crossings.push_back(
          {r, edge_feature[e], a.lon + (y - a.lat) * (b.lon - a.lon) / (b.lat - a.lat)});
    }
  }
  std::sort(crossings.begin(), crossings.end(), [](const Crossing& x, const Crossing& y) {
    if (x.row != y.row) return x.row < y.row;
    if (x.feature != y.feature) return x.feature < y.feature;
    return x.lon < y.lon;
  });
  for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
    const Crossing& enter = crossings[i];
    const Crossing& leave = crossings[i + 1];
    if (enter.row != leave.row || enter.feature != leave.feature) {
      --i;  // an odd count on a row: a ring not closed in the plane; skip one
      continue;
    }
    // The columns whose reference longitude lies between the two.
    const int c0 = std::max(0, static_cast<int>(std::ceil(enter.lon + 180 - kReferenceOffset)));
    const int c1 =
        std::min(kColumns - 1, static_cast<int>(std::floor(leave.lon + 180 - kReferenceOffset)));
    for (int c = c0; c <= c1; ++c)
      items.push_back(
          {static_cast<std::uint32_t>(enter.row * kColumns + c), enter.feature, kNoEdge});
  }
}

void build_index(const std::vector<std::uint32_t>& edges,
                 const std::vector<std::uint32_t>& edge_feature) {
  std::vector<CellItem> items;
  add_edge_items(edges, edge_feature, items);
  add_inside_items(edges, edge_feature, items);
  std::sort(items.begin(), items.end(), [](const CellItem& x, const CellItem& y) {
    if (x.cell != y.cell) return x.cell < y.cell;
    if (x.feature != y.feature) return x.feature < y.feature;
    return x.edge < y.edge;  // the reference point's kNoEdge last
  });
  table.cell_first.assign(kColumns * kRows + 1, 0);
  std::size_t i = 0;
  for (std::uint32_t cell = 0; cell < kColumns * kRows; ++cell) {
    table.cell_first[cell] = static_cast<std::uint32_t>(table.entries.size());
    while (i < items.size() && items[i].cell == cell) {
      CellEntry entry{items[i].feature, false, static_cast<std::uint32_t>(table.edge_refs.size()),
                      0};
      for (; i < items.size() && items[i].cell == cell && items[i].feature == entry.feature; ++i) {
        if (items[i].edge == kNoEdge)
          entry.reference_inside = true;
        else
          table.edge_refs.push_back(items[i].edge);
      }
      entry.edges_end = static_cast<std::uint32_t>(table.edge_refs.size());
      table.entries.push_back(entry);
    }
  }
  table.cell_first[kColumns * kRows] = static_cast<std::uint32_t>(table.entries.size());
}

// Which country features look for a subdivision of their country.
void mark_subdivided_countries() {
  const std::size_t n = table.codes.size();
  table.seek_subdivision.assign(n, false);
  for (std::size_t f = 0; f < n; ++f) {
    if (table.codes[f].subdivision[0] != '\0') continue;
    for (std::size_t g = 0; g < n; ++g)
      if (table.codes[g].subdivision[0] != '\0' &&
          table.codes[g].country == table.codes[f].country) {
        table.seek_subdivision[f] = true;
        break;
      }
  }
}

void clear_table() { table = RegionTable{}; }

bool fail_load(const std::string& path, const std::string& what, std::string& error) {
  clear_table();
  error = path + ": " + what;
  return false;
}

// Inside test of a position in a cell for one entry (see the file's head).
bool entry_holds(const CellEntry& entry, double ref_lon, double ref_lat, double lon, double lat) {
  bool inside = entry.reference_inside;
  const double lat_low = std::min(ref_lat, lat), lat_high = std::max(ref_lat, lat);
  const double lon_low = std::min(ref_lon, lon), lon_high = std::max(ref_lon, lon);
  for (std::uint32_t k = entry.edges_begin; k < entry.edges_end; ++k) {
    const Point& a = table.points[table.edge_refs[k]];
    const Point& b = table.points[table.edge_refs[k] + 1];
    if ((a.lon > ref_lon) != (b.lon > ref_lon)) {  // crosses the reference meridian
      const double y = a.lat + (ref_lon - a.lon) * (b.lat - a.lat) / (b.lon - a.lon);
      if (y > lat_low && y <= lat_high) inside = !inside;
    }
    if ((a.lat > lat) != (b.lat > lat)) {  // crosses the position's parallel
      const double x = a.lon + (lat - a.lat) * (b.lon - a.lon) / (b.lat - a.lat);
      if (x > lon_low && x <= lon_high) inside = !inside;
    }
  }
  return inside;
}

// Distance in nautical miles from the origin to the segment a-b, all in
// nautical miles east and north of the position.
double segment_distance_nm(double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const double length2 = dx * dx + dy * dy;
  double t = length2 > 0 ? -(ax * dx + ay * dy) / length2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(ax + t * dx, ay + t * dy);
}

// The feature with the nearest edge within limit_nm of the position, among
// those that wanted() accepts, and its distance in best_nm; -1 when none.
// Distances on the plane tangent at the position (1 nm a minute of
// latitude).
template <typename Wanted>
int nearest_feature(double lat, double lon, double limit_nm, Wanted wanted, double& best_nm) {
  const double nm_per_lon = 60 * std::max(std::cos(lat * std::numbers::pi / 180), 0.01);
  const double lat_reach = limit_nm / 60, lon_reach = limit_nm / nm_per_lon;
  const int r0 = row_of(lat - lat_reach), r1 = row_of(lat + lat_reach);
  int u0 = static_cast<int>(std::floor(lon - lon_reach + 180));
  int u1 = static_cast<int>(std::floor(lon + lon_reach + 180));
  if (u1 - u0 >= kColumns) u0 = 0, u1 = kColumns - 1;  // near a pole: every column
  int best = -1;
  best_nm = limit_nm;
  for (int r = r0; r <= r1; ++r) {
    for (int u = u0; u <= u1; ++u) {
      const int c = ((u % kColumns) + kColumns) % kColumns;
      const double shift = u - c;  // the cell's longitudes as seen from the position
      const std::uint32_t cell = static_cast<std::uint32_t>(r * kColumns + c);
      for (std::uint32_t i = table.cell_first[cell]; i < table.cell_first[cell + 1]; ++i) {
        const CellEntry& entry = table.entries[i];
        if (!wanted(entry.feature)) continue;
        for (std::uint32_t k = entry.edges_begin; k < entry.edges_end; ++k) {
          const Point& a = table.points[table.edge_refs[k]];
          const Point& b = table.points[table.edge_refs[k] + 1];
          const double nm =
              segment_distance_nm((a.lon + shift - lon) * nm_per_lon, (a.lat - lat) * 60,
                                  (b.lon + shift - lon) * nm_per_lon, (b.lat - lat) * 60);
          if (nm < best_nm ||
              (nm == best_nm && best >= 0 && static_cast<int>(entry.feature) < best)) {
            best_nm = nm;
            best = static_cast<int>(entry.feature);
          }
        }
      }
    }
  }
  return best;
}

// The codes of feature f for a position it holds or is nearest to; a
// country whose subdivisions are outlined too takes the nearest of them
// within limit_nm (the two sources' coasts and borders differ a little).
RegionCode codes_with_subdivision(std::uint32_t f, double lat, double lon, double limit_nm) {
  RegionCode code = table.codes[f];
  if (!table.seek_subdivision[f]) return code;
  double nm = 0;
  const int near = nearest_feature(
      lat, lon, limit_nm,
      [&](std::uint32_t g) {
        return table.codes[g].subdivision[0] != '\0' && table.codes[g].country == code.country;
      },
      nm);
  if (near >= 0) code.subdivision = table.codes[near].subdivision;
  return code;
}

// The position as region_of takes it: latitude clamped, longitude wrapped
// to -180..180.
void normalise(double& lat, double& lon) {
  lat = std::clamp(lat, -90.0, 90.0);
  lon = lon - 360 * std::floor((lon + 180) / 360);
}

}  // namespace

bool regions_load(const std::string& path, std::string& error) {
  clear_table();
  std::ifstream file(path, std::ios::binary);
  if (!file) return fail_load(path, "cannot open", error);
  Json collection;
  try {
    collection = Json::parse(file);
  } catch (const Json::exception& e) {
    return fail_load(path, std::string("not JSON (") + e.what() + ")", error);
  }
  if (!collection.is_object() || collection.value("type", "") != "FeatureCollection" ||
      !collection.contains("features") || !collection["features"].is_array())
    return fail_load(path, "not a GeoJSON FeatureCollection", error);
  std::vector<std::uint32_t> edges, edge_feature;
  for (const Json& feature : collection["features"]) {
    const std::string which = "feature " + std::to_string(table.codes.size() + 1);
    if (!feature.is_object() || !feature.contains("properties") ||
        !feature["properties"].is_object())
      return fail_load(path, which + ": no properties", error);
    const Json& properties = feature["properties"];
    RegionCode code;
    if (!read_code(properties, "country", code.country) || code.country[1] == '\0' ||
        code.country[2] != '\0')
      return fail_load(path, which + ": no two-letter \"country\" code", error);
    if (!read_code(properties, "subdivision", code.subdivision))
      return fail_load(
          path, which + ": \"subdivision\" is no code of one to three letters or digits", error);
    const auto index = static_cast<std::uint32_t>(table.codes.size());
    table.codes.push_back(code);
    if (!feature.contains("geometry") ||
        !read_geometry(feature["geometry"], index, edges, edge_feature))
      return fail_load(path, which + ": geometry is no Polygon or MultiPolygon of [lon, lat] rings",
                       error);
  }
  if (table.codes.empty()) return fail_load(path, "no features", error);
  build_index(edges, edge_feature);
  mark_subdivided_countries();
  table.loaded = true;
  return true;
}

bool regions_loaded() { return table.loaded; }

RegionCode region_of(double lat_deg, double lon_deg) {
  double lat = lat_deg, lon = lon_deg;
  normalise(lat, lon);
  const int row = row_of(lat), column = column_of(lon);
  const double ref_lon = reference_lon(column), ref_lat = reference_lat(row);
  const std::uint32_t cell = static_cast<std::uint32_t>(row * kColumns + column);
  for (std::uint32_t i = table.cell_first[cell]; i < table.cell_first[cell + 1]; ++i) {
    const CellEntry& entry = table.entries[i];
    if (!entry_holds(entry, ref_lon, ref_lat, lon, lat)) continue;
    return codes_with_subdivision(entry.feature, lat, lon, nearest_limit_nm);
  }
  double nm = 0;
  const int near = nearest_feature(
      lat, lon, nearest_limit_nm, [](std::uint32_t) { return true; }, nm);
  return near >= 0
             ? codes_with_subdivision(static_cast<std::uint32_t>(near), lat, lon, nearest_limit_nm)
             : RegionCode{};
}

RegionCode region_nearest(double lat_deg, double lon_deg, double limit_nm, double& distance_nm) {
  double lat = lat_deg, lon = lon_deg;
  normalise(lat, lon);
  const int near = nearest_feature(
      lat, lon, limit_nm, [](std::uint32_t) { return true; }, distance_nm);
  if (near < 0) return RegionCode{};
  return codes_with_subdivision(static_cast<std::uint32_t>(near), lat, lon, limit_nm);
}

bool region_has_subdivisions(std::string_view country) {
  for (std::size_t f = 0; f < table.codes.size(); ++f)
    if (table.seek_subdivision[f] && std::string_view(table.codes[f].country.data()) == country)
      return true;
  return false;
}

std::string region_text(const RegionCode& code) {
  std::string text = code.country.data();
  if (code.subdivision[0] != '\0') text += std::string("-") + code.subdivision.data();
  return text;
}

}  // namespace navtool
