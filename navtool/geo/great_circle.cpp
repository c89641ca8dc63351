#include "navtool/geo/great_circle.h"

#include <cmath>

namespace navtool {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kEarthRadiusNm = 6371008.8 / 1852.0;

double radians(double degrees) { return degrees * kPi / 180; }

double in_circle(double degrees) {
  const double turned = std::fmod(degrees, 360.0);
  return turned < 0 ? turned + 360 : turned;
}

}  // namespace

double great_circle_nm(double lat1, double lon1, double lat2, double lon2) {
  // The haversine form keeps its digits for short distances, where the
  // cosine form loses them.
  const double half_lat = std::sin(radians(lat2 - lat1) / 2);
  const double half_lon = std::sin(radians(lon2 - lon1) / 2);
  const double h =
      half_lat * half_lat + std::cos(radians(lat1)) * std::cos(radians(lat2)) * half_lon * half_lon;
  return 2 * kEarthRadiusNm * std::asin(std::sqrt(std::fmin(h, 1.0)));
}

double initial_bearing(double lat1, double lon1, double lat2, double lon2) {
  const double phi1 = radians(lat1), phi2 = radians(lat2), dlon = radians(lon2 - lon1);
  const double y = std::sin(dlon) * std::cos(phi2);
  const double x =
      std::cos(phi1) * std::sin(phi2) - std::sin(phi1) * std::cos(phi2) * std::cos(dlon);
  if (x == 0 && y == 0) return 0;
  return in_circle(std::atan2(y, x) * 180 / kPi);
}

void destination(double lat, double lon, double bearing, double nm, double& lat2, double& lon2) {
  const double phi1 = radians(lat), theta = radians(bearing), delta = nm / kEarthRadiusNm;
  const double phi2 = std::asin(std::sin(phi1) * std::cos(delta) +
                                std::cos(phi1) * std::sin(delta) * std::cos(theta));
  const double lambda = std::atan2(std::sin(theta) * std::sin(delta) * std::cos(phi1),
                                   std::cos(delta) - std::sin(phi1) * std::sin(phi2));
  lat2 = phi2 * 180 / kPi;
  lon2 = in_circle(lon + lambda * 180 / kPi + 180) - 180;
}

double magnetic_bearing(double true_bearing, double east_variation) {
  return in_circle(true_bearing - east_variation);
}

}  // namespace navtool
