// A distance as a person types it on the command line: a number of
// nautical miles, or a number followed by its unit, nm, km or mi (statute
// miles), in either case and with or without a space: 60, 60nm, 110 km,
// 70MI.
#pragma once

#include <string_view>

namespace navtool {

// Sets nm to the distance text gives, in nautical miles, and returns
// nullptr; or says what is wrong (not a distance, below 0), leaving nm.
const char* parse_distance_nm(std::string_view text, double& nm);

}  // namespace navtool
