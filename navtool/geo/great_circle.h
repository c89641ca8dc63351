// Distances and bearings on a sphere of the Earth's mean radius (6371.0088
// km, 3440.07 nautical miles): the great circle through two positions.
// The sphere is within half a percent of the ellipsoid, closer than the
// tenth of a mile and of a degree the tools show.
#pragma once

namespace navtool {

// Nautical miles along the great circle from (lat1, lon1) to (lat2, lon2),
// all in degrees.
double great_circle_nm(double lat1, double lon1, double lat2, double lon2);

// The initial true bearing of that great circle at (lat1, lon1), degrees in
// [0, 360): 0 north, 90 east. 0 when the two positions are one.
double initial_bearing(double lat1, double lon1, double lat2, double lon2);

// The position nm nautical miles from (lat, lon) along the great circle
// that sets out on the true bearing given, degrees; the longitude in
// [-180, 180).
void destination(double lat, double lon, double bearing, double nm, double& lat2, double& lon2);

// A bearing turned by east_variation degrees (west negative) from true to
// magnetic, in [0, 360).
double magnetic_bearing(double true_bearing, double east_variation);

}  // namespace navtool
