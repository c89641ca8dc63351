// The countries an ICAO location indicator names by its first letters, the
// nationality letters the ICAO assigns each state (one letter or two):
// "EGLL" London, GB; "SBGR" Sao Paulo, BR.
#pragma once

#include <string_view>

namespace navtool {

// The ISO 3166-1 codes, apart by spaces, of the countries and territories
// whose indicators begin as code does ("LI..": "IT SM VA"; "KJFK": "US"),
// by the longest prefix the table holds; "" for a code that is no
// four-letter indicator or begins with letters the table does not hold.
// Reads a constant table.
std::string_view icao_nationality(std::string_view code);

}  // namespace navtool
