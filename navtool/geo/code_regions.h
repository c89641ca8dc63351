// Which country and subdivision an airport's own codes name where its
// position lies near a border: the outlines are drawn at a scale that puts
// many a field on a river border or a small island on the wrong side, and
// its codes say which side it belongs to. A code overrules the outlines
// only where the region it names comes within code_limit_nm of the
// position.
#pragma once

#include <array>
#include <string_view>

#include "navtool/geo/regions.h"

namespace navtool {

// How near the region a code names must come to the position for the code
// to win over the outline that holds it.
constexpr double code_limit_nm = 10.0;

// The same for the code of a field's entry in a state's own register
// (Brazil's): the state itself gave it, and the outlines of the states
// are drawn coarser than those of the countries.
constexpr double register_limit_nm = 20.0;

// The country of place corrected by an ICAO location indicator icao
// ("SKLT"; "" for none): where the indicator's nationality letters
// (icao_nationality.h) name countries place's is not among, the one of
// them whose outline comes nearest within code_limit_nm, with its nearest
// subdivision where it is outlined by subdivision; else place as it is.
// Reads the region table; REQUIRES: regions_load succeeded.
RegionCode region_by_nationality(double lat_deg, double lon_deg, const RegionCode& place,
                                 std::string_view icao);

// The subdivision of place corrected by the state letters of a local
// code: a US field's FAA identifier of two digits and two letters in
// either order, or of two letters between digits ("NE69", "49ID", "7IA5"),
// names its state by the letters, its postal code's or another pair the
// FAA gives the state ("XS12" Texas); a Brazilian field's code of two
// letters and four digits ("GO0329") its state. Where the letters name
// another subdivision of place's country whose outline comes within
// code_limit_nm (register_limit_nm for Brazil's), that one; else place's
// subdivision. Reads the region table; REQUIRES:
// regions_load succeeded.
std::array<char, 4> subdivision_by_letters(double lat_deg, double lon_deg, const RegionCode& place,
                                           std::string_view local);

}  // namespace navtool
