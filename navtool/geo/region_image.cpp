// The image's header checked against its length, and the image built from
// outlines: the grid index found by listing, for each edge, the cells its box
// touches and, for each row of cells, where the features' edges cross the
// row's reference parallel (a reference point is inside a feature where an
// odd number of them lie west of it). share/navtool/make-regions builds the
// same bytes in the same steps, so that the shipped regions.bin is what this
// gives for the shipped regions.geojson.
#include "navtool/geo/region_image.h"

#include <algorithm>
#include <cmath>

namespace navtool {
namespace {

struct Plane {
  double lon, lat;
};

Plane plane_point(const std::array<std::int32_t, 2>& p) {
  return {p[0] / kUnitsPerDegree, p[1] / kUnitsPerDegree};
}

void put_u32(std::vector<unsigned char>& out, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

// What the index is built from: (cell, feature, edge) for each cell an
// edge's box touches, and (cell, feature, kNoEdge) for each reference point
// inside a feature.
struct CellItem {
  std::uint32_t cell, feature, edge;
};
constexpr std::uint32_t kNoEdge = 0xFFFFFFFF;

struct Edge {
  std::uint32_t first_point, feature;
};

void add_edge_items(const RegionGrid& grid, const std::vector<Edge>& edges,
                    const std::vector<Plane>& at, std::vector<CellItem>& items) {
  for (const Edge& e : edges) {
    const Plane& a = at[e.first_point];
    const Plane& b = at[e.first_point + 1];
    const double west = std::min(a.lon, b.lon), east = std::max(a.lon, b.lon);
    if (east < -180 || west >= 180) continue;  // a copy beyond the date line: no cell
    const int c0 = grid.column_of(west), c1 = grid.column_of(east);
    const int r0 = grid.row_of(std::min(a.lat, b.lat)), r1 = grid.row_of(std::max(a.lat, b.lat));
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c)
        items.push_back(
            {static_cast<std::uint32_t>(r) * grid.columns + static_cast<std::uint32_t>(c),
             e.feature, e.first_point});
  }
}

void add_inside_items(const RegionGrid& grid, const std::vector<Edge>& edges,
                      const std::vector<Plane>& at, std::vector<CellItem>& items) {
  struct Crossing {
    int row;
    std::uint32_t feature;
    double lon;
  };
  std::vector<Crossing> crossings;
  for (const Edge& e : edges) {
    const Plane& a = at[e.first_point];
    const Plane& b = at[e.first_point + 1];
    const int r0 = grid.row_of(std::min(a.lat, b.lat)), r1 = grid.row_of(std::max(a.lat, b.lat));
    for (int r = r0; r <= r1; ++r) {
      const double y = grid.reference_lat(r);
      if ((a.lat > y) == (b.lat > y)) continue;
      crossings.push_back({r, e.feature, a.lon + (y - a.lat) * (b.lon - a.lon) / (b.lat - a.lat)});
    }
  }
  std::sort(crossings.begin(), crossings.end(), [](const Crossing& x, const Crossing& y) {
    if (x.row != y.row) return x.row < y.row;
    if (x.feature != y.feature) return x.feature < y.feature;
    return x.lon < y.lon;
  });
  const double last_column = grid.columns - 1.0;
  for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
    const Crossing& enter = crossings[i];
    const Crossing& leave = crossings[i + 1];
    if (enter.row != leave.row || enter.feature != leave.feature) {
      --i;  // an odd count on a row: a ring not closed in the plane; skip one
      continue;
    }
    // The columns whose reference longitude lies between the two.
    const double c0 =
        std::max(0.0, std::ceil((enter.lon + 180 - kReferenceNudge) * grid.cells_per_degree - 0.5));
    const double c1 = std::min(
        last_column, std::floor((leave.lon + 180 - kReferenceNudge) * grid.cells_per_degree - 0.5));
    for (double c = c0; c <= c1; ++c)
      items.push_back(
          {static_cast<std::uint32_t>(enter.row) * grid.columns + static_cast<std::uint32_t>(c),
           enter.feature, kNoEdge});
  }
}

}  // namespace

bool region_image_view(const unsigned char* bytes, std::size_t size, RegionImage& image,
                       std::string& what) {
  image = RegionImage{};
  if (size < kRegionHeaderSize ||
      !std::equal(kRegionImageMagic.begin(), kRegionImageMagic.end(), bytes)) {
    what = "not a region file";
    return false;
  }
  const std::uint32_t version = image_u32(bytes + 8);
  if (version != kRegionImageVersion) {
    what = "version " + std::to_string(version) + " is not known";
    return false;
  }
  RegionImage v;
  v.bytes = bytes;
  v.size = size;
  v.cells_per_degree = image_u32(bytes + 12);
  v.features = image_u32(bytes + 16);
  v.points = image_u32(bytes + 20);
  v.entries = image_u32(bytes + 24);
  v.edges = image_u32(bytes + 28);
  if (v.cells_per_degree == 0 || v.cells_per_degree > 60 || v.features == 0 || v.points < 2) {
    what = "its header gives no grid, no features or no points";
    return false;
  }
  v.columns = 360 * v.cells_per_degree;
  v.rows = 180 * v.cells_per_degree;
  // In 64 bits: no count of 32 bits overflows them.
  const std::uint64_t cells = static_cast<std::uint64_t>(v.columns) * v.rows + 1;
  const std::uint64_t features_at = kRegionHeaderSize;
  const std::uint64_t points_at = features_at + std::uint64_t{v.features} * kFeatureSize;
  const std::uint64_t cells_at = points_at + std::uint64_t{v.points} * kPointSize;
  const std::uint64_t entries_at = cells_at + cells * kCellSize;
  const std::uint64_t edges_at = entries_at + std::uint64_t{v.entries} * kEntrySize;
  const std::uint64_t end = edges_at + std::uint64_t{v.edges} * kEdgeSize;
  if (end != size) {
    what = "its length " + std::to_string(size) + " is not the " + std::to_string(end) +
           " its header gives";
    return false;
  }
  v.features_at = features_at;
  v.points_at = points_at;
  v.cells_at = cells_at;
  v.entries_at = entries_at;
  v.edges_at = edges_at;
  image = v;
  return true;
}

void region_image_build(const std::vector<RegionFeatureSource>& features,
                        const std::vector<std::array<std::int32_t, 2>>& points,
                        std::uint32_t cells_per_degree, std::vector<unsigned char>& image) {
  const RegionGrid grid{cells_per_degree, 360 * cells_per_degree, 180 * cells_per_degree};
  std::vector<Plane> at(points.size());
  std::transform(points.begin(), points.end(), at.begin(), plane_point);
  std::vector<Edge> edges;
  for (std::uint32_t f = 0; f < features.size(); ++f) {
    std::uint32_t begin = features[f].first_point;
    for (const std::uint32_t end : features[f].ring_ends) {
      for (std::uint32_t p = begin; p + 1 < end; ++p) edges.push_back({p, f});
      begin = end;
    }
  }
  std::vector<CellItem> items;
  add_edge_items(grid, edges, at, items);
  add_inside_items(grid, edges, at, items);
  std::sort(items.begin(), items.end(), [](const CellItem& x, const CellItem& y) {
    if (x.cell != y.cell) return x.cell < y.cell;
    if (x.feature != y.feature) return x.feature < y.feature;
    return x.edge < y.edge;  // the reference point's kNoEdge last
  });

  // The entries and their edges, cell by cell.
  const std::uint32_t cells = grid.columns * grid.rows;
  std::vector<std::uint32_t> cell_first(cells + 1, 0);
  std::vector<std::array<std::uint32_t, 2>> entries;
  std::vector<std::uint32_t> edge_refs;
  std::size_t i = 0;
  for (std::uint32_t cell = 0; cell < cells; ++cell) {
    cell_first[cell] = static_cast<std::uint32_t>(entries.size());
    while (i < items.size() && items[i].cell == cell) {
      const std::uint32_t feature = items[i].feature;
      std::array<std::uint32_t, 2> entry{feature, static_cast<std::uint32_t>(edge_refs.size())};
      for (; i < items.size() && items[i].cell == cell && items[i].feature == feature; ++i) {
        if (items[i].edge == kNoEdge)
          entry[0] |= kReferenceInsideBit;
        else
          edge_refs.push_back(items[i].edge);
      }
      entries.push_back(entry);
    }
  }
  cell_first[cells] = static_cast<std::uint32_t>(entries.size());

  // A country looks for a subdivision when the outlines have one of its.
  std::vector<bool> subdivided(kCodeSlots, false);
  for (const RegionFeatureSource& f : features)
    if (f.subdivision[0] != '\0') subdivided[code_slot(f.country)] = true;

  const std::size_t size = kRegionHeaderSize + features.size() * kFeatureSize +
                           points.size() * kPointSize + (cells + 1) * kCellSize +
                           entries.size() * kEntrySize + edge_refs.size() * kEdgeSize;
  image.assign(size, 0);
  std::copy(kRegionImageMagic.begin(), kRegionImageMagic.end(), image.begin());
  put_u32(image, 8, kRegionImageVersion);
  put_u32(image, 12, cells_per_degree);
  put_u32(image, 16, static_cast<std::uint32_t>(features.size()));
  put_u32(image, 20, static_cast<std::uint32_t>(points.size()));
  put_u32(image, 24, static_cast<std::uint32_t>(entries.size()));
  put_u32(image, 28, static_cast<std::uint32_t>(edge_refs.size()));
  std::size_t at_byte = kRegionHeaderSize;
  for (std::size_t f = 0; f < features.size(); ++f, at_byte += kFeatureSize) {
    std::copy(features[f].country.begin(), features[f].country.end(), image.begin() + at_byte);
    std::copy(features[f].subdivision.begin(), features[f].subdivision.end(),
              image.begin() + at_byte + 2);
    image[at_byte + 5] =
        features[f].subdivision[0] == '\0' && subdivided[code_slot(features[f].country)]
            ? kFeatureSeeksSubdivision
            : 0;
  }
  for (const auto& p : points) {
    put_u32(image, at_byte, static_cast<std::uint32_t>(p[0]));
    put_u32(image, at_byte + 4, static_cast<std::uint32_t>(p[1]));
    at_byte += kPointSize;
  }
  for (const std::uint32_t first : cell_first) put_u32(image, at_byte, first), at_byte += kCellSize;
  for (const auto& entry : entries) {
    put_u32(image, at_byte, entry[0]);
    put_u32(image, at_byte + 4, entry[1]);
    at_byte += kEntrySize;
  }
  for (const std::uint32_t edge : edge_refs) put_u32(image, at_byte, edge), at_byte += kEdgeSize;
}

}  // namespace navtool
