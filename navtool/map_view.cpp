#include "navtool/map_view.h"

#include <algorithm>
#include <cmath>

namespace navtool {
namespace {

constexpr double kPi = 3.14159265358979323846;

}  // namespace

MapView fitted_view(const std::vector<double>& lats, const std::vector<double>& lons) {
  MapView view;
  if (lats.empty()) return view;
  const auto [lat_min, lat_max] = std::minmax_element(lats.begin(), lats.end());
  const auto [lon_min, lon_max] = std::minmax_element(lons.begin(), lons.end());
  const double lat_margin = std::max(0.05 * (*lat_max - *lat_min), 0.5);
  const double lon_margin = std::max(0.05 * (*lon_max - *lon_min), 0.5);
  view.south = std::max(*lat_min - lat_margin, -90.0);
  view.north = std::min(*lat_max + lat_margin, 90.0);
  view.west = std::max(*lon_min - lon_margin, -180.0);
  view.east = std::min(*lon_max + lon_margin, 180.0);
  return view;
}

MapView box_view(const int box[4]) {
  MapView view;
  view.south = std::max(box[0] > 0 ? box[0] : box[0] - 1.0, -90.0);
  view.north = std::min(box[1] < 0 ? box[1] : box[1] + 1.0, 90.0);
  view.west = std::max(box[2] > 0 ? box[2] : box[2] - 1.0, -180.0);
  view.east = std::min(box[3] < 0 ? box[3] : box[3] + 1.0, 180.0);
  return view;
}

void place_view(MapView& view, double left, double top, double max_width, double max_height) {
  const double middle = (view.south + view.north) / 2 * kPi / 180;
  const double across = (view.east - view.west) * std::max(std::cos(middle), 0.05);
  const double down = view.north - view.south;
  const double scale = std::min(max_width / across, max_height / down);  // px per degree of latitude
  view.left = left;
  view.top = top;
  view.width = across * scale;
  view.height = down * scale;
}

double map_x(const MapView& view, double lon) {
  return view.left + (lon - view.west) / (view.east - view.west) * view.width;
}

double map_y(const MapView& view, double lat) {
  return view.top + (view.north - lat) / (view.north - view.south) * view.height;
}

double graticule_step(double span) {
  for (double step : {0.1, 0.2, 0.5, 1.0, 2.0, 5.0, 10.0, 15.0, 30.0})
    if (span / step <= 10) return step;
  return 60;
}

}  // namespace navtool
