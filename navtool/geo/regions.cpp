// The region table: the outlines' image (region_image.h), mapped from the
// binary file or built in memory from a GeoJSON one, and what the lookups
// want of it at hand: which countries have subdivisions outlined, and their
// codes. Every read of the image goes through the readers here, which keep
// inside its parts whatever a damaged file's indexes say.
#include "navtool/geo/regions.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <vector>

#include "navtool/geo/region_image.h"
#include "navtool/run/output_files.h"
#include "navtool/run/tool_exit.h"
#include "platform/mapped_file.h"

namespace navtool {
namespace {

using Json = nlohmann::json;

struct RegionTable {
  bool loaded = false;
  platform::MappedFile mapped;              // the binary file, when that is what was loaded
  std::vector<unsigned char> built;         // the image built from a GeoJSON file
  RegionImage image;                        // a view of one of the two
  std::vector<bool> subdivided;             // by code_slot: a country with subdivisions outlined
  std::vector<std::uint64_t> subdivisions;  // country and subdivision codes (subdivision_key),
                                            // sorted
};

// The program's region table.
RegionTable table;

struct Point {
  double lon, lat;
};

// One entry of a cell: the feature, whether the cell's reference point lies
// inside it, and its edges [edges_begin, edges_end).
struct CellEntry {
  std::uint32_t feature;
  bool reference_inside;
  std::uint32_t edges_begin, edges_end;
};

const RegionImage& image() { return table.image; }

RegionCode feature_code(std::uint32_t f) {
  const unsigned char* at = image().bytes + image().features_at + std::size_t{f} * kFeatureSize;
  RegionCode code;
  code.country = {static_cast<char>(at[0]), static_cast<char>(at[1]), '\0'};
  code.subdivision = {static_cast<char>(at[2]), static_cast<char>(at[3]), static_cast<char>(at[4]),
                      '\0'};
  return code;
}
bool feature_seeks_subdivision(std::uint32_t f) {
  return (image().bytes[image().features_at + std::size_t{f} * kFeatureSize + 5] &
          kFeatureSeeksSubdivision) != 0;
}
bool feature_has_subdivision(std::uint32_t f) {
  return image().bytes[image().features_at + std::size_t{f} * kFeatureSize + 2] != 0;
}
bool same_country(std::uint32_t f, std::uint32_t g) {
  const unsigned char* a = image().bytes + image().features_at + std::size_t{f} * kFeatureSize;
  const unsigned char* b = image().bytes + image().features_at + std::size_t{g} * kFeatureSize;
  return a[0] == b[0] && a[1] == b[1];
}

// The cell's entries [first, end), within the image's entries.
void cell_entries(std::uint32_t cell, std::uint32_t& first, std::uint32_t& end) {
  const unsigned char* at = image().bytes + image().cells_at + std::size_t{cell} * kCellSize;
  first = std::min(image_u32(at), image().entries);
  end = std::clamp(image_u32(at + kCellSize), first, image().entries);
}
CellEntry entry_at(std::uint32_t i) {
  const unsigned char* at = image().bytes + image().entries_at + std::size_t{i} * kEntrySize;
  const std::uint32_t word = image_u32(at);
  CellEntry entry{word & ~kReferenceInsideBit, (word & kReferenceInsideBit) != 0, 0, 0};
  entry.edges_begin = std::min(image_u32(at + 4), image().edges);
  const std::uint32_t end =
      i + 1 < image().entries ? image_u32(at + kEntrySize + 4) : image().edges;
  entry.edges_end = std::clamp(end, entry.edges_begin, image().edges);
  if (entry.feature >= image().features) entry.edges_end = entry.edges_begin;  // holds nothing
  return entry;
}
// The bytes of the two points of edge k: longitude, latitude, longitude,
// latitude.
const unsigned char* edge_bytes(std::uint32_t k) {
  const std::uint32_t first = std::min(
      image_u32(image().bytes + image().edges_at + std::size_t{k} * kEdgeSize), image().points - 2);
  return image().bytes + image().points_at + std::size_t{first} * kPointSize;
}
Point point_at(const unsigned char* at) {
  return {image_i32(at) / kUnitsPerDegree, image_i32(at + 4) / kUnitsPerDegree};
}
// The two points of edge k.
void edge_points(std::uint32_t k, Point& a, Point& b) {
  const unsigned char* at = edge_bytes(k);
  a = point_at(at);
  b = point_at(at + kPointSize);
}

// A line of longitude or latitude, and which side of it a coordinate in
// the image's units lies on: beyond(units) is units / kUnitsPerDegree >
// degrees, as the coordinate in degrees compares, told by one comparison of
// whole numbers. The division rounds monotonically, so the units beyond the
// line are those from the first of them on.
struct UnitLine {
  std::int64_t first_beyond;  // the least whole number of units beyond the line
  explicit UnitLine(double degrees) {
    if (std::isnan(degrees)) {  // nothing compares beyond it
      first_beyond = std::numeric_limits<std::int64_t>::max();
      return;
    }
    const double near = std::clamp(std::floor(degrees * kUnitsPerDegree), -4e9, 4e9);
    double u = near - 2;
    while (u < near + 3 && !(u / kUnitsPerDegree > degrees)) ++u;
    first_beyond = static_cast<std::int64_t>(u);
  }
  bool beyond(std::int32_t units) const { return units >= first_beyond; }
};

// The image's grid, whose arithmetic region_image_build shares.
RegionGrid grid() { return {image().cells_per_degree, image().columns, image().rows}; }

// The two-letter or shorter upper-case code of a property, or "" when the
// property is absent; false when it is there but no such code.
template <std::size_t N>
bool read_code(const Json& properties, const char* key, std::array<char, N>& code) {
  code.fill('\0');
  if (!properties.contains(key)) return true;
  const Json& value = properties[key];
  if (!value.is_string()) return false;
  const std::string text = value.get<std::string>();
  if (text.empty() || text.size() > N) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    code[i] = c;
  }
  return true;
}

// How far from 0 a coordinate may lie: rings run past 180 degrees, and the
// millionths of one must fit in 32 bits.
constexpr double kCoordinateLimit = 1000;

// Appends one ring of positions [[lon, lat], ...] in millionths of a degree,
// closed; false when it is no such ring.
bool read_ring(const Json& ring, std::vector<std::array<std::int32_t, 2>>& points) {
  if (!ring.is_array() || ring.size() < 3) return false;
  const std::size_t first = points.size();
  for (const Json& position : ring) {
    if (!position.is_array() || position.size() < 2 || !position[0].is_number() ||
        !position[1].is_number())
      return false;
    const double lon = position[0].get<double>(), lat = position[1].get<double>();
    if (!(std::fabs(lon) <= kCoordinateLimit && std::fabs(lat) <= kCoordinateLimit)) return false;
    points.push_back({static_cast<std::int32_t>(std::lround(lon * kUnitsPerDegree)),
                      static_cast<std::int32_t>(std::lround(lat * kUnitsPerDegree))});
  }
  if (points.back() != points[first]) points.push_back(points[first]);
  return true;
}

// The rings of a Polygon or MultiPolygon geometry, appended to points with
// their ends in feature; false when it is neither.
bool read_geometry(const Json& geometry, RegionFeatureSource& feature,
                   std::vector<std::array<std::int32_t, 2>>& points) {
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
  feature.first_point = static_cast<std::uint32_t>(points.size());
  for (const Json* polygon : polygons) {
    if (!polygon->is_array()) return false;
    for (const Json& ring : *polygon) {
      if (!read_ring(ring, points)) return false;
      feature.ring_ends.push_back(static_cast<std::uint32_t>(points.size()));
    }
  }
  return true;
}

void clear_table() {
  platform::unmap_file(table.mapped);
  table = RegionTable{};
}

bool fail_load(const std::string& path, const std::string& what, std::string& error) {
  clear_table();
  error = path + ": " + what;
  return false;
}

// Builds the image of the GeoJSON text [text, text + size) into the table;
// false with what set when it is no such file.
bool build_from_geojson(const unsigned char* text, std::size_t size, std::string& what) {
  Json collection;
  try {
    collection = Json::parse(text, text + size);
  } catch (const Json::exception& e) {
    what = "not JSON (" + shown_parse_error(e.what()) + ")";
    return false;
  }
  if (!collection.is_object() || collection.value("type", "") != "FeatureCollection" ||
      !collection.contains("features") || !collection["features"].is_array()) {
    what = "not a GeoJSON FeatureCollection";
    return false;
  }
  std::vector<RegionFeatureSource> features;
  std::vector<std::array<std::int32_t, 2>> points;
  for (const Json& feature : collection["features"]) {
    const std::string which = "feature " + std::to_string(features.size() + 1);
    if (!feature.is_object() || !feature.contains("properties") ||
        !feature["properties"].is_object()) {
      what = which + ": no properties";
      return false;
    }
    const Json& properties = feature["properties"];
    RegionFeatureSource source;
    if (!read_code(properties, "country", source.country) || source.country[1] == '\0') {
      what = which + ": no two-letter \"country\" code";
      return false;
    }
    if (!read_code(properties, "subdivision", source.subdivision)) {
      what = which + ": \"subdivision\" is no code of one to three letters or digits";
      return false;
    }
    if (!feature.contains("geometry") || !read_geometry(feature["geometry"], source, points)) {
      what = which + ": geometry is no Polygon or MultiPolygon of [lon, lat] rings";
      return false;
    }
    features.push_back(std::move(source));
  }
  if (features.empty()) {
    what = "no features";
    return false;
  }
  region_image_build(features, points, kDefaultCellsPerDegree, table.built);
  return region_image_view(table.built.data(), table.built.size(), table.image, what);
}

// A country's and a subdivision's codes (two bytes and up to three) as one
// number, for the table of subdivisions: the bytes in order from the top,
// NUL padded.
std::uint64_t subdivision_key(std::string_view country, std::string_view subdivision) {
  std::uint64_t key = 0;
  for (std::size_t i = 0; i < 5; ++i) {
    const std::string_view from = i < 2 ? country : subdivision;
    const std::size_t at = i < 2 ? i : i - 2;
    key = key << 8 | (at < from.size() ? static_cast<unsigned char>(from[at]) : 0u);
  }
  return key;
}
template <std::size_t N>
std::string_view code_view_of(const std::array<char, N>& code) {
  return std::string_view(code.data(), std::find(code.begin(), code.end(), '\0') - code.begin());
}

// What the lookups want at hand, read from the image once.
void note_subdivisions() {
  table.subdivided.assign(kCodeSlots, false);
  for (std::uint32_t f = 0; f < image().features; ++f) {
    if (!feature_has_subdivision(f)) continue;
    const RegionCode code = feature_code(f);
    table.subdivided[code_slot({code.country[0], code.country[1]})] = true;
    table.subdivisions.push_back(
        subdivision_key(code_view_of(code.country), code_view_of(code.subdivision)));
  }
  std::sort(table.subdivisions.begin(), table.subdivisions.end());
  table.subdivisions.erase(std::unique(table.subdivisions.begin(), table.subdivisions.end()),
                           table.subdivisions.end());
}

// Inside test of a position in a cell for one entry (see region_image.h).
bool entry_holds(const CellEntry& entry, double ref_lon, double ref_lat, double lon, double lat) {
  bool inside = entry.reference_inside;
  const double lat_low = std::min(ref_lat, lat), lat_high = std::max(ref_lat, lat);
  const double lon_low = std::min(ref_lon, lon), lon_high = std::max(ref_lon, lon);
  const UnitLine meridian(ref_lon), parallel(lat);
  for (std::uint32_t k = entry.edges_begin; k < entry.edges_end; ++k) {
    // Most edges cross neither line: told from the units, with no division
    // and no branch.
    const unsigned char* at = edge_bytes(k);
    const bool crosses_meridian =
        meridian.beyond(image_i32(at)) != meridian.beyond(image_i32(at + kPointSize));
    const bool crosses_parallel =
        parallel.beyond(image_i32(at + 4)) != parallel.beyond(image_i32(at + kPointSize + 4));
    if (!(crosses_meridian | crosses_parallel)) continue;
    const Point a = point_at(at), b = point_at(at + kPointSize);
    if (crosses_meridian) {  // crosses the reference meridian
      const double y = a.lat + (ref_lon - a.lon) * (b.lat - a.lat) / (b.lon - a.lon);
      if (y > lat_low && y <= lat_high) inside = !inside;
    }
    if (crosses_parallel) {  // crosses the position's parallel
      const double x = a.lon + (lat - a.lat) * (b.lon - a.lon) / (b.lat - a.lat);
      if (x > lon_low && x <= lon_high) inside = !inside;
    }
  }
  return inside;
}

// The square of the distance from the origin to the segment a-b, all in
// nautical miles east and north of the position.
double segment_distance2(double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const double length2 = dx * dx + dy * dy;
  double t = length2 > 0 ? -(ax * dx + ay * dy) / length2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  const double x = ax + t * dx, y = ay + t * dy;
  return x * x + y * y;
}

// How far a span [low, high] lies from v (0 when it holds it).
double span_distance(double v, double low, double high) {
  return v < low ? low - v : v > high ? v - high : 0;
}

// The feature with the nearest edge within limit_nm of the position, among
// those that wanted() accepts, and its distance in best_nm; -1 when none.
// Distances on the plane tangent at the position (1 nm a minute of
// latitude).
template <typename Wanted>
int nearest_feature(double lat, double lon, double limit_nm, Wanted wanted, double& best_nm) {
  const double k = image().cells_per_degree;
  const double nm_per_lon = 60 * std::max(std::cos(lat * std::numbers::pi / 180), 0.01);
  const double lat_reach = limit_nm / 60, lon_reach = limit_nm / nm_per_lon;
  const int columns = static_cast<int>(image().columns);
  const int r0 = grid().row_of(lat - lat_reach), r1 = grid().row_of(lat + lat_reach);
  int u0 = static_cast<int>(std::floor((lon - lon_reach + 180) * k));
  int u1 = static_cast<int>(std::floor((lon + lon_reach + 180) * k));
  if (u1 - u0 >= columns) u0 = 0, u1 = columns - 1;  // near a pole: every column
  int best = -1;
  double best2 = limit_nm * limit_nm;  // squares of distances, compared
  for (int r = r0; r <= r1; ++r) {
    const double cell_south = r / k - 90;
    const double dy = span_distance(lat, cell_south, cell_south + 1 / k) * 60;
    for (int u = u0; u <= u1; ++u) {
      // An edge's nearest point lies in a cell it is listed in: a cell
      // farther than the nearest so far holds none nearer.
      const double cell_west = u / k - 180;
      const double dx = span_distance(lon, cell_west, cell_west + 1 / k) * nm_per_lon;
      if (dx * dx + dy * dy > best2) continue;
      const int c = ((u % columns) + columns) % columns;
      const double shift = (u - c) / k;  // the cell's longitudes as seen from the position
      std::uint32_t first = 0, end = 0;
      cell_entries(static_cast<std::uint32_t>(r * columns + c), first, end);
      for (std::uint32_t i = first; i < end; ++i) {
        const CellEntry entry = entry_at(i);
        if (entry.edges_begin == entry.edges_end || !wanted(entry.feature)) continue;
        for (std::uint32_t e = entry.edges_begin; e < entry.edges_end; ++e) {
          Point a, b;
          edge_points(e, a, b);
          const double d2 =
              segment_distance2((a.lon + shift - lon) * nm_per_lon, (a.lat - lat) * 60,
                                (b.lon + shift - lon) * nm_per_lon, (b.lat - lat) * 60);
          if (d2 < best2 || (d2 == best2 && best >= 0 && static_cast<int>(entry.feature) < best)) {
            best2 = d2;
            best = static_cast<int>(entry.feature);
          }
        }
      }
    }
  }
  best_nm = best >= 0 ? std::sqrt(best2) : limit_nm;
  return best;
}

// The codes of feature f for a position it holds or is nearest to; a
// country whose subdivisions are outlined too takes the nearest of them
// within limit_nm (the two sources' coasts and borders differ a little).
RegionCode codes_with_subdivision(std::uint32_t f, double lat, double lon, double limit_nm) {
  RegionCode code = feature_code(f);
  if (!feature_seeks_subdivision(f)) return code;
  double nm = 0;
  const int near = nearest_feature(
      lat, lon, limit_nm,
      [&](std::uint32_t g) { return feature_has_subdivision(g) && same_country(f, g); }, nm);
  if (near >= 0) code.subdivision = feature_code(static_cast<std::uint32_t>(near)).subdivision;
  return code;
}

// The position as region_of takes it: latitude clamped, longitude wrapped
// to -180..180.
void normalise(double& lat, double& lon) {
  lat = std::clamp(lat, -90.0, 90.0);
  lon = lon - 360 * std::floor((lon + 180) / 360);
}

// The cell a position lies in, row by row from the south-west.
std::uint32_t cell_of(double lat, double lon) {
  normalise(lat, lon);
  return static_cast<std::uint32_t>(grid().row_of(lat)) * image().columns +
         static_cast<std::uint32_t>(grid().column_of(lon));
}

// The reads ahead of a lookup: each step starts the reads of one link of
// the chain a lookup follows (the cell's entries, their edges, the edges'
// points), from what the step before brought in, so that the reads of
// several lookups are under way at once.
constexpr std::size_t kLineSize = 64;
constexpr std::size_t kMostLinesAhead = 16;  // a step's reads for one lookup at most

void read_ahead(const unsigned char* at) { __builtin_prefetch(at, 0, 3); }
// The lines of [from, from + bytes), the first kMostLinesAhead of them.
void read_ahead(const unsigned char* from, std::size_t bytes) {
  const std::size_t lines = std::min(bytes / kLineSize + 2, kMostLinesAhead);
  for (std::size_t i = 0; i < lines; ++i) read_ahead(from + i * kLineSize);
}
void read_cell_ahead(std::uint32_t cell) {
  read_ahead(image().bytes + image().cells_at + std::size_t{cell} * kCellSize, 2 * kCellSize);
}
void read_entries_ahead(std::uint32_t cell) {
  std::uint32_t first = 0, end = 0;
  cell_entries(cell, first, end);
  read_ahead(image().bytes + image().entries_at + std::size_t{first} * kEntrySize,
             (end - first + 1) * kEntrySize);
}
void read_edges_ahead(std::uint32_t cell) {
  std::uint32_t first = 0, end = 0;
  cell_entries(cell, first, end);
  for (std::uint32_t i = first; i < end; ++i) {
    const CellEntry entry = entry_at(i);
    read_ahead(image().bytes + image().edges_at + std::size_t{entry.edges_begin} * kEdgeSize,
               (entry.edges_end - entry.edges_begin) * kEdgeSize);
  }
}
void read_points_ahead(std::uint32_t cell) {
  std::uint32_t first = 0, end = 0;
  cell_entries(cell, first, end);
  for (std::uint32_t i = first; i < end; ++i) {
    const CellEntry entry = entry_at(i);
    // An edge's points follow the edge before it's, mostly: a line for
    // each eighth edge (a line holds eight points).
    constexpr std::uint32_t kEdgesALine = kLineSize / kPointSize;
    const std::uint32_t end_ahead = std::min<std::uint64_t>(
        entry.edges_end, std::uint64_t{entry.edges_begin} + kMostLinesAhead * kEdgesALine);
    for (std::uint32_t k = entry.edges_begin; k < end_ahead; k += kEdgesALine)
      read_ahead(edge_bytes(k), 2 * kPointSize);
  }
}

// nearest_feature for a position as the lookups take it (any longitude).
template <typename Wanted>
int nearest_feature_to(double lat_deg, double lon_deg, double limit_nm, Wanted wanted,
                       double& distance_nm) {
  double lat = lat_deg, lon = lon_deg;
  normalise(lat, lon);
  return nearest_feature(lat, lon, limit_nm, wanted, distance_nm);
}

}  // namespace

bool regions_load(const std::string& path, std::string& error) {
  clear_table();
  note_input(path);  // an input of the command: no output may be written over it
  if (const int err = platform::map_file_read(table.mapped, path.c_str()); err != 0)
    return fail_load(path, std::string("cannot open (") + std::strerror(err) + ")", error);
  // Read in place all through the run: guarded, a file cut short meanwhile
  // ends it as a failure rather than by the fault.
  (void)platform::guard_mapping(table.mapped, warning_line(path + ": cut short while it was read"),
                                kExitTrouble);
  const unsigned char* bytes = table.mapped.bytes;
  const std::size_t size = table.mapped.size;
  std::string what;
  if (size >= kRegionImageMagic.size() &&
      std::equal(kRegionImageMagic.begin(), kRegionImageMagic.end(), bytes)) {
    if (!region_image_view(bytes, size, table.image, what)) return fail_load(path, what, error);
  } else {
    const bool built = build_from_geojson(bytes, size, what);
    platform::unmap_file(table.mapped);  // the image is built: the text is done with
    if (!built) return fail_load(path, what, error);
  }
  note_subdivisions();
  table.loaded = true;
  return true;
}

bool regions_loaded() { return table.loaded; }

RegionCode region_of(double lat_deg, double lon_deg) {
  double lat = lat_deg, lon = lon_deg;
  normalise(lat, lon);
  const int row = grid().row_of(lat), column = grid().column_of(lon);
  const double ref_lon = grid().reference_lon(column), ref_lat = grid().reference_lat(row);
  std::uint32_t first = 0, end = 0;
  cell_entries(
      static_cast<std::uint32_t>(row) * image().columns + static_cast<std::uint32_t>(column), first,
      end);
  for (std::uint32_t i = first; i < end; ++i) {
    const CellEntry entry = entry_at(i);
    if (entry.feature >= image().features || !entry_holds(entry, ref_lon, ref_lat, lon, lat))
      continue;
    return codes_with_subdivision(entry.feature, lat, lon, nearest_limit_nm);
  }
  double nm = 0;
  const int near = nearest_feature(
      lat, lon, nearest_limit_nm, [](std::uint32_t) { return true; }, nm);
  return near >= 0
             ? codes_with_subdivision(static_cast<std::uint32_t>(near), lat, lon, nearest_limit_nm)
             : RegionCode{};
}

void regions_of(std::span<const RegionPlace> places, std::span<RegionCode> codes) {
  // Place j's cell is read ahead at step j, its entries at j + 1, their
  // edges at j + 2, the edges' points at j + 3, and it is looked up at j + 4.
  constexpr std::size_t kSteps = 4;
  std::array<std::uint32_t, kSteps + 1> cells{};  // by place, modulo kSteps + 1
  const std::size_t count = std::min(places.size(), codes.size());
  for (std::size_t step = 0; step < count + kSteps; ++step) {
    const auto cell = [&](std::size_t j) -> std::uint32_t& { return cells[j % cells.size()]; };
    if (step < count) {
      cell(step) = cell_of(places[step].lat_deg, places[step].lon_deg);
      read_cell_ahead(cell(step));
    }
    if (step >= 1 && step - 1 < count) read_entries_ahead(cell(step - 1));
    if (step >= 2 && step - 2 < count) read_edges_ahead(cell(step - 2));
    if (step >= 3 && step - 3 < count) read_points_ahead(cell(step - 3));
    if (step >= kSteps) {
      const std::size_t j = step - kSteps;
      codes[j] = region_of(places[j].lat_deg, places[j].lon_deg);
    }
  }
}

RegionCode region_nearest(double lat_deg, double lon_deg, double limit_nm, double& distance_nm) {
  double lat = lat_deg, lon = lon_deg;
  normalise(lat, lon);
  const int near = nearest_feature(
      lat, lon, limit_nm, [](std::uint32_t) { return true; }, distance_nm);
  if (near < 0) return RegionCode{};
  return codes_with_subdivision(static_cast<std::uint32_t>(near), lat, lon, limit_nm);
}

std::array<char, 4> region_nearest_subdivision(double lat_deg, double lon_deg,
                                               std::string_view country, double limit_nm,
                                               double& distance_nm) {
  const int near = nearest_feature_to(
      lat_deg, lon_deg, limit_nm,
      [&](std::uint32_t g) {
        const RegionCode code = feature_code(g);
        return code.subdivision[0] != '\0' && std::string_view(code.country.data()) == country;
      },
      distance_nm);
  return near >= 0 ? feature_code(static_cast<std::uint32_t>(near)).subdivision
                   : std::array<char, 4>{};
}

RegionCode region_within(double lat_deg, double lon_deg, std::string_view country,
                         std::string_view subdivision, double limit_nm, double& distance_nm) {
  const int near = nearest_feature_to(
      lat_deg, lon_deg, limit_nm,
      [&](std::uint32_t g) {
        const RegionCode code = feature_code(g);
        return std::string_view(code.country.data()) == country &&
               (subdivision.empty() || std::string_view(code.subdivision.data()) == subdivision);
      },
      distance_nm);
  if (near < 0) return RegionCode{};
  RegionCode code = feature_code(static_cast<std::uint32_t>(near));
  if (code.subdivision[0] == '\0' && region_has_subdivisions(country)) {
    double nm = 0;
    code.subdivision = region_nearest_subdivision(lat_deg, lon_deg, country, guess_limit_nm, nm);
  }
  return code;
}

bool region_has_subdivisions(std::string_view country) {
  return country.size() == 2 && table.subdivided.size() == kCodeSlots &&
         table.subdivided[code_slot({country[0], country[1]})];
}

bool region_is_subdivision(std::string_view country, std::string_view subdivision) {
  if (country.size() != 2 || subdivision.empty() || subdivision.size() > 3) return false;
  return std::binary_search(table.subdivisions.begin(), table.subdivisions.end(),
                            subdivision_key(country, subdivision));
}

std::span<const unsigned char> regions_image_bytes() {
  return {table.image.bytes, table.image.size};
}

std::string region_text(const RegionCode& code) {
  std::string text = code.country.data();
  if (code.subdivision[0] != '\0') text += std::string("-") + code.subdivision.data();
  return text;
}

}  // namespace navtool
