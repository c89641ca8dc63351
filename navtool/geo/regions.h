// Which country, and within the countries outlined by subdivision
// (subdivided_countries.h) which first-level subdivision (a state or DC,
// a province, a canton, ...), a position lies
// in: point in polygon against the region outlines, held in one
// program-wide table with a grid index (region_image.h), so that a lookup
// tests only the edges of its own cell. navtool ships the outlines as
// share/navtool/regions.geojson and, mapped at load with nothing to parse
// or build, as regions.bin made from it.
// A position takes the first feature of the file whose outline holds it; a
// country whose subdivisions the file outlines too then takes the nearest
// of them within nearest_limit_nm. A position outside every outline (a
// coastal navaid, an island the outlines leave out) takes the nearest
// feature within nearest_limit_nm, else no region.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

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

// Reads the outlines at path into the program-wide region table, replacing
// what it held: the binary form (region_image.h), mapped, or a GeoJSON
// FeatureCollection, parsed and indexed. Each feature of the GeoJSON carries
// the string properties "country" (alpha-2) and optionally "subdivision",
// and a Polygon or MultiPolygon geometry of [lon, lat] rings (any
// longitude: a ring may run past 180 degrees). On failure returns false
// with error set ("PATH: what is wrong") and leaves the table empty. The
// file is an input of the command (note_input): no output is written over
// it.
bool regions_load(const std::string& path, std::string& error);

// True once regions_load has filled the table. Reads the table.
bool regions_loaded();

// The region of a position in decimal degrees (north and east positive;
// any longitude, wrapped to -180..180), as the file's head says; empty
// codes when there is none. Reads the region table; REQUIRES:
// regions_load succeeded.
RegionCode region_of(double lat_deg, double lon_deg);

// A position as the lookups take it, in decimal degrees.
struct RegionPlace {
  double lat_deg, lon_deg;
};

// The region of each of places, as region_of gives it, into codes (as many).
// The reads of the outlines for the next few places start while one is
// worked out: for places all over the world nearly every read misses the
// processor's caches, and one by one each read would wait for the one
// before it. Reads the region table; REQUIRES: regions_load succeeded.
void regions_of(std::span<const RegionPlace> places, std::span<RegionCode> codes);

// How far out of every outline an import still keeps a position, with the
// region whose outline comes nearest: the breadth of a coastal state's
// exclusive economic zone, whose borders with its neighbours' mostly run
// halfway between their coasts. Offshore platforms lie within it.
constexpr double guess_limit_nm = 200.0;

// The region whose outline comes nearest to a position outside them all,
// within limit_nm, with its distance in distance_nm (on the plane tangent
// at the position); a country whose subdivisions are outlined takes the
// nearest of them within limit_nm. Empty codes when none is that near.
// Reads the region table; REQUIRES: regions_load succeeded.
RegionCode region_nearest(double lat_deg, double lon_deg, double limit_nm, double& distance_nm);

// The subdivision of country whose outline comes nearest to a position,
// within limit_nm, with its distance in distance_nm: for a position the
// list places in country that lies just outside its outlines, or inside
// the country's outline but away from every subdivision's. "" when none is
// that near. Reads the region table; REQUIRES: regions_load succeeded.
std::array<char, 4> region_nearest_subdivision(double lat_deg, double lon_deg,
                                               std::string_view country, double limit_nm,
                                               double& distance_nm);

// The region of country, or of its subdivision where one is given ("US"
// "TX"), when its outline comes within limit_nm of a position outside it,
// with its distance in distance_nm; the country's nearest subdivision
// where its subdivisions are outlined and none is given (within
// guess_limit_nm: the two sources' borders differ a little). Empty codes
// when the outline is farther. Reads the region table; REQUIRES:
// regions_load succeeded.
RegionCode region_within(double lat_deg, double lon_deg, std::string_view country,
                         std::string_view subdivision, double limit_nm, double& distance_nm);

// True when the outlines hold subdivisions of country ("US", "CA", "BR"),
// so that region_of gives every position in it one. Reads the region table.
bool region_has_subdivisions(std::string_view country);

// True when the outlines hold subdivision of country ("US" "IN"). Reads the
// region table.
bool region_is_subdivision(std::string_view country, std::string_view subdivision);

// The bytes of the loaded outlines in their binary form (region_image.h):
// the mapped file's, or those a GeoJSON file was built into; empty when none
// is loaded. Reads the region table.
std::span<const unsigned char> regions_image_bytes();

// The code as text: "US-IN", "CA-ON", "PR", "" (for reports and tests).
std::string region_text(const RegionCode& code);

}  // namespace navtool
