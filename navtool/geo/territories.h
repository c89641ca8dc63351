// Territories with a country code of their own in ISO 3166-1 that ISO
// 3166-2 also lists among the subdivisions of another country: Puerto
// Rico (PR) is a code of its own and US-PR. An import for a country keeps
// its territories, under their own codes. No state.
#pragma once

#include <string_view>

namespace navtool {

// The country whose territory code is ("US" for "PR", "GU", "VI", "AS",
// "MP", "UM"); "" when code is no such territory.
std::string_view country_of_territory(std::string_view code);

}  // namespace navtool
