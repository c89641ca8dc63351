// The part of the globe a map shows and how it is laid on the page: a
// box of latitudes and longitudes drawn as a rectangle in which x grows
// evenly with longitude and y falls evenly with latitude, a degree of
// longitude cos(middle latitude) times as wide as a degree of latitude
// (an equirectangular projection true to scale along the middle latitude).
#pragma once

#include <vector>

namespace navtool {

// A view may cross the date line: east is then above 180, and longitudes
// west of west are drawn 360 degrees further east.
struct MapView {
  double south = -90, north = 90, west = -180, east = 180;  // degrees
  double left = 0, top = 0, width = 0, height = 0;          // the plot rectangle, px
};

// The view of the positions' box with a margin (5% of the span, at least
// half a degree) within the globe; the whole globe when there are none.
// The box crosses the date line only when that makes it a third narrower or
// more (Alaska's islands and Guam with the US); data all round the globe
// keeps -180..180.
MapView fitted_view(const std::vector<double>& lats, const std::vector<double>& lons);

// The view of a box of decimal degrees, as the --box filter takes it: west
// east of east crosses the date line.
MapView box_view(double south, double north, double west, double east);

// Sets the plot rectangle: at most max_width by max_height px at
// (left, top), of the view's proportions.
void place_view(MapView& view, double left, double top, double max_width, double max_height);

// Page position of a longitude counted from west (no wrapping: outlines
// cross the date line as drawn, once as they are and once 360 further east).
double map_x(const MapView& view, double lon);
double map_y(const MapView& view, double lat);

// The longitude as the view draws a point: lon, or lon + 360 when the view
// crosses the date line and lon lies west of its west edge; -180 and 180
// being one meridian, whichever of them lies at the view's edge.
double view_lon(const MapView& view, double lon);

// A graticule step in degrees (1, 2 or 5 times a power of ten, or 15, 30,
// 45, 90) giving at most ten lines across span degrees, each at least
// min_gap_px from the next at px_per_degree: room for the labels between.
double graticule_step(double span, double px_per_degree, double min_gap_px);

}  // namespace navtool
