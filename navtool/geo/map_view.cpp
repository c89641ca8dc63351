#include "navtool/geo/map_view.h"

#include <algorithm>
#include <cmath>

namespace navtool {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A record's longitude, worked out from degrees and minutes, may land a
// hair's breadth beyond the 180th meridian it is on.
constexpr double kEdge = 1e-7;

}  // namespace

MapView fitted_view(const std::vector<double>& lats, const std::vector<double>& lons) {
  MapView view;
  if (lats.empty()) return view;
  const auto [lat_min, lat_max] = std::minmax_element(lats.begin(), lats.end());
  const double lat_margin = std::max(0.05 * (*lat_max - *lat_min), 0.5);
  view.south = std::max(*lat_min - lat_margin, -90.0);
  view.north = std::min(*lat_max + lat_margin, 90.0);

  // The widest gap between neighbouring longitudes is what a view across
  // the date line leaves out; it is taken only when it makes the view a
  // third narrower or more, so data all round the globe keeps -180..180.
  std::vector<double> sorted = lons;
  std::sort(sorted.begin(), sorted.end());
  double west = sorted.front(), east = sorted.back();
  double widest = 0, across_west = west, across_east = east;
  for (std::size_t i = 1; i < sorted.size(); ++i) {
    if (sorted[i] - sorted[i - 1] > widest) {
      widest = sorted[i] - sorted[i - 1];
      across_west = sorted[i];
      across_east = sorted[i - 1] + 360;
    }
  }
  if (across_east - across_west <= (east - west) * 2 / 3) {
    west = across_west;
    east = across_east;
  }
  const double lon_margin = std::max(0.05 * (east - west), 0.5);
  if (east <= 180) {
    view.west = std::max(west - lon_margin, -180.0);
    view.east = std::min(east + lon_margin, 180.0);
  } else {
    view.west = west - lon_margin;
    view.east = std::min(east + lon_margin, view.west + 360);
  }
  return view;
}

MapView box_view(double south, double north, double west, double east) {
  MapView view;
  view.south = south;
  view.north = north;
  view.west = west;
  view.east = west <= east ? east : east + 360;
  return view;
}

void place_view(MapView& view, double left, double top, double max_width, double max_height) {
  const double middle = (view.south + view.north) / 2 * kPi / 180;
  const double across = (view.east - view.west) * std::max(std::cos(middle), 0.05);
  const double down = view.north - view.south;
  const double scale =
      std::min(max_width / across, max_height / down);  // px per degree of latitude
  view.left = left;
  view.top = top;
  view.width = across * scale;
  view.height = down * scale;
}

double map_x(const MapView& view, double lon) {
  return view.left + (lon - view.west) / (view.east - view.west) * view.width;
}

double view_lon(const MapView& view, double lon) {
  if (lon < view.west && (view.east > 180 || lon + 360 <= view.east + kEdge)) return lon + 360;
  if (lon > view.east && lon - 360 >= view.west - kEdge) return lon - 360;
  return lon;
}

double map_y(const MapView& view, double lat) {
  return view.top + (view.north - lat) / (view.north - view.south) * view.height;
}

double graticule_step(double span, double px_per_degree, double min_gap_px) {
  for (double step : {0.1, 0.2, 0.5, 1.0, 2.0, 5.0, 10.0, 15.0, 30.0, 45.0})
    if (span / step <= 10 && step * px_per_degree >= min_gap_px) return step;
  return 90;
}

}  // namespace navtool
