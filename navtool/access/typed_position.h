// Latitudes, longitudes and positions as a person types them on the
// command line, in any of the forms a listing, a chart or a list shows:
//   47.435   -122.31      decimal degrees, south and west negative
//   47:26.1  -122:-18.6   whole degrees and minutes as the record listing
//                         shows them, the minutes signed as the degrees
//                         (-122:18.6 is taken alike; 0:-18.6 is 18.6
//                         minutes south or west)
//   N47 26.1  122.31W     a hemisphere letter (N or S, E or W, either
//                         case) before or after, the number unsigned; the
//                         degrees and minutes apart by a space or a colon
// A position is LAT,LON; where both carry a letter the comma may be left
// out: N47 26.1 W122 18.6, 47.435N 122.31W. Spaces at either end of a part
// do not count. The range of the degrees is the caller's to check.
#pragma once

#include <string_view>

namespace navtool {

// True when the whole of text is a latitude (a longitude) in one of the
// forms above; sets degrees, north (east) positive.
bool parse_latitude(std::string_view text, double& degrees);
bool parse_longitude(std::string_view text, double& degrees);

// True when the whole of text is a position, LAT,LON or the two with
// hemisphere letters and no comma; sets lat and lon.
bool parse_lat_lon(std::string_view text, double& lat, double& lon);

}  // namespace navtool
