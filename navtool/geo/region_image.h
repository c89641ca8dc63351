// The compact binary form of the region outlines (share/navtool/regions.bin,
// written by share/navtool/make-regions beside the GeoJSON it is made from):
// the features' codes, the rings' points and the grid index, laid out so
// that a lookup reads them in place from the mapped file, with no parse and
// no index to build. A GeoJSON file of outlines is built into the same bytes
// in memory (region_image_build), so one lookup serves both.
//
// Every number is little-endian, read byte by byte at its offset:
//
//    0   8  magic "NVREGION"
//    8   4  version (1)
//   12   4  cells per degree K: the grid has 360 K columns from -180 east
//           and 180 K rows from -90 north
//   16   4  feature count F     20  4  point count P
//   24   4  entry count N       28  4  edge count E
//   32      features  F x 8: country (2 bytes), subdivision (3 bytes, NUL
//           padded), flags (1: a country whose subdivisions are outlined
//           too), 2 zero bytes
//           points    P x 8: longitude, latitude, signed 32-bit in
//           millionths of a degree; each ring closed (last == first)
//           cells     (360 K x 180 K + 1) x 4: cell r x 360 K + c holds the
//           entries [cells[i], cells[i + 1])
//           entries   N x 8: feature (bit 31: the cell's reference point lies
//           inside it), its first edge; its edges end where the next
//           entry's begin (the last entry's at E)
//           edges     E x 4: an edge as the index of its first point (the
//           second follows it)
//
// A cell has an entry for each feature with an edge whose box touches the
// cell or that holds the cell's reference point, in the features' order; a
// position is inside a feature when the reference point is, flipped once for
// each of the entry's edges that the path from the reference point to the
// position crosses (along the reference point's meridian, then along the
// position's parallel, both within the cell). Rings are plane polygons in
// longitude and latitude, even-odd filled.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace navtool {

constexpr std::array<unsigned char, 8> kRegionImageMagic = {'N', 'V', 'R', 'E', 'G', 'I', 'O', 'N'};
constexpr std::uint32_t kRegionImageVersion = 1;
constexpr std::size_t kRegionHeaderSize = 32;
constexpr std::size_t kFeatureSize = 8;
constexpr std::size_t kPointSize = 8;
constexpr std::size_t kCellSize = 4;
constexpr std::size_t kEntrySize = 8;
constexpr std::size_t kEdgeSize = 4;
constexpr std::uint32_t kReferenceInsideBit = 0x80000000u;
constexpr std::uint8_t kFeatureSeeksSubdivision = 1;
// Coordinates are whole millionths of a degree (about 0.1 m).
constexpr double kUnitsPerDegree = 1e6;
// The grid that region_image_build gives: quarter-degree cells, few enough
// edges in each for a coast drawn at 1:10m.
constexpr std::uint32_t kDefaultCellsPerDegree = 4;
// Where in its cell the reference point lies: the cell's centre moved by an
// amount that no coordinate in millionths of a degree hits, so that no
// outline's point is a reference point.
constexpr double kReferenceNudge = 1.2345678e-7;

// The grid's arithmetic, one for the builder and the lookups, so that both
// put a position in the same cell: the column and the row of the cell a
// position lies in (a position beyond the grid in the cell at its edge),
// and the reference point's longitude and latitude of a column and a row.
struct RegionGrid {
  std::uint32_t cells_per_degree;  // K of the layout above
  std::uint32_t columns, rows;     // 360 K and 180 K
  int column_of(double lon) const {
    const double c = std::floor((lon + 180) * cells_per_degree);
    return static_cast<int>(std::clamp(c, 0.0, columns - 1.0));
  }
  int row_of(double lat) const {
    const double r = std::floor((lat + 90) * cells_per_degree);
    return static_cast<int>(std::clamp(r, 0.0, rows - 1.0));
  }
  double reference_lon(int column) const {
    return (column + 0.5) / cells_per_degree - 180 + kReferenceNudge;
  }
  double reference_lat(int row) const {
    return (row + 0.5) / cells_per_degree - 90 + kReferenceNudge;
  }
};

// Where the parts of an image lie: a view of bytes held elsewhere (the
// mapped file, or the vector region_image_build filled).
struct RegionImage {
  const unsigned char* bytes = nullptr;
  std::size_t size = 0;
  std::uint32_t cells_per_degree = 0;
  std::uint32_t columns = 0, rows = 0;
  std::uint32_t features = 0, points = 0, entries = 0, edges = 0;
  std::size_t features_at = 0, points_at = 0, cells_at = 0, entries_at = 0, edges_at = 0;
};

// The little-endian numbers of an image at byte offset at.
inline std::uint32_t image_u32(const unsigned char* at) {
  return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
         static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}
inline std::int32_t image_i32(const unsigned char* at) {
  return static_cast<std::int32_t>(image_u32(at));
}

// Sets image to describe the size bytes at bytes; false with what set ("not a
// region file", "version 2 is not known", "its length ... is not what its
// header gives ...") when they are no such image. The counts and the total
// length are checked, not every index: the readers below clamp what they read.
bool region_image_view(const unsigned char* bytes, std::size_t size, RegionImage& image,
                       std::string& what);

// A slot for each two-character code of capitals and digits: a table by
// country code.
constexpr std::size_t kCodeSlots = 36 * 36;
inline std::size_t code_slot(const std::array<char, 2>& code) {
  const auto digit = [](char c) -> std::size_t {
    return c >= '0' && c <= '9'   ? static_cast<std::size_t>(c - '0')
           : c >= 'A' && c <= 'Z' ? static_cast<std::size_t>(c - 'A') + 10
                                  : 0;
  };
  return digit(code[0]) * 36 + digit(code[1]);
}

// One feature as region_image_build takes it: its codes and where its rings'
// points lie in the points handed beside it.
struct RegionFeatureSource {
  std::array<char, 2> country{};
  std::array<char, 3> subdivision{};     // NUL padded, all NUL when none
  std::vector<std::uint32_t> ring_ends;  // each ring's end in the points
  std::uint32_t first_point = 0;         // its first ring's first point
};

// Writes into image the bytes of the outlines features (in the order they are
// tried) with points (longitude, latitude in millionths of a degree, each
// ring closed) at cells_per_degree cells a degree: the layout above.
void region_image_build(const std::vector<RegionFeatureSource>& features,
                        const std::vector<std::array<std::int32_t, 2>>& points,
                        std::uint32_t cells_per_degree, std::vector<unsigned char>& image);

}  // namespace navtool
