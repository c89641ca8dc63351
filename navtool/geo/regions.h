// Which country, and within some countries which first-level subdivision
// (a US state or DC, a Canadian province or territory), a position lies in:
// point in polygon against the region outlines of a GeoJSON file (the one
// navtool ships is share/navtool/regions.geojson), held in one program-wide
// table with a grid index so that a lookup costs a few ring tests.
// A position outside every outline (a coastal navaid, an island the
// outlines leave out) takes the nearest region within nearest_limit_nm.
#pragma once

#include <array>
#include <string>

namespace navtool {

// ISO 3166-1 alpha-2 country code and, where the outlines have one, the
// subdivision's code within it ("US" + "IN"; "CA" + "ON"); NUL-terminated,
// empty when there is none. Territories with codes of their own in ISO
// 3166-1 (PR, GU, VI, AS, MP, UM) come as that country with no subdivision.
struct RegionCode {
  std::array<char, 3> country{};      // "US", "PR", "DE"; "" when in no region
  std::array<char, 4> subdivision{};  // "IN", "ON"; "" when the country has none here
};

// How far outside every outline a position still takes the nearest region.
constexpr double nearest_limit_nm = 30.0;

// Reads the outlines of the GeoJSON file at path into the program-wide
// region table, replacing what it held. Each feature carries the string
// properties "country" (alpha-2) and optionally "subdivision"; a feature
// with a subdivision wins over its country's own outline where both hold
// a point. On failure returns false with error set ("PATH: what is wrong")
// and leaves the table empty.
bool regions_load(const std::string& path, std::string& error);

// True once regions_load has filled the table. Reads the table.
bool regions_loaded();

// The region of a position in decimal degrees (north and east positive;
// any longitude, wrapped to -180..180): the subdivision or country whose
// outline holds it, else the nearest within nearest_limit_nm, else empty
// codes. Reads the region table; REQUIRES: regions_load succeeded.
RegionCode region_of(double lat_deg, double lon_deg);

// The code as text: "US-IN", "CA-ON", "PR", "" (for reports and tests).
std::string region_text(const RegionCode& code);

}  // namespace navtool
