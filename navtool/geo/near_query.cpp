#include "navtool/geo/near_query.h"

#include <algorithm>
#include <cmath>

#include "navtool/access/record_position.h"
#include "navtool/access/typed_position.h"
#include "navtool/geo/great_circle.h"
#include "records/upper_case.h"

namespace navtool {
namespace {

namespace rf = record_field;

bool ident_is(const NavaidRecord& rec, std::string_view ident) {
  std::string_view own = record_chars(rec, rf::kIdent, rf::kIdentWidth);
  while (!own.empty() && own.back() == ' ') own.remove_suffix(1);
  return own == ident;
}

}  // namespace

const char* parse_near(std::string_view text, NearQuery& query) {
  // A word of at most five characters with no comma, space or colon is an
  // ident, even one such as N1E2 that a position could be.
  if (!text.empty() && text.size() <= rf::kIdentWidth &&
      text.find_first_of(", :") == std::string_view::npos) {
    query.ident.clear();
    for (char c : text) query.ident += upper_case(c);
    query.active = true;
    return nullptr;
  }
  double lat = 0, lon = 0;
  if (!parse_lat_lon(text, lat, lon))
    return "expected LAT,LON (as in 47.45,-122.31, 47:27,-122:-18.6 or N47 27 W122 18.6) or "
           "an ident of 1 to 5 characters";
  if (std::fabs(lat) > 90 || std::fabs(lon) > 180)
    return "latitude -90 to 90, longitude -180 to 180";
  query.active = true;
  query.ident.clear();
  query.lat = lat;
  query.lon = lon;
  return nullptr;
}

std::string find_near_point(NearQuery& query, const std::vector<NavaidRecord>& records) {
  const NavaidRecord* first = nullptr;
  std::size_t count = 0;
  double farthest = 0;
  for (const NavaidRecord& rec : records) {
    if (!ident_is(rec, query.ident)) continue;
    ++count;
    if (first == nullptr) {
      first = &rec;
      continue;
    }
    farthest =
        std::max(farthest, great_circle_nm(record_lat_degrees(*first), record_lon_degrees(*first),
                                           record_lat_degrees(rec), record_lon_degrees(rec)));
  }
  if (first == nullptr) return "--near " + query.ident + ": no record has this ident";
  if (farthest > 1)
    return "--near " + query.ident + ": " + std::to_string(count) + " records have this ident, " +
           std::to_string(static_cast<long>(std::lround(farthest))) +
           " nm apart; give the point as LAT,LON";
  query.lat = record_lat_degrees(*first);
  query.lon = record_lon_degrees(*first);
  return "";
}

NearFields near_fields(const NearQuery& query, const NavaidRecord& rec) {
  const double lat = record_lat_degrees(rec), lon = record_lon_degrees(rec);
  NearFields fields;
  fields.distance_nm = great_circle_nm(lat, lon, query.lat, query.lon);
  fields.bearing_true = initial_bearing(lat, lon, query.lat, query.lon);
  fields.bearing_mag = magnetic_bearing(fields.bearing_true, record_east_variation(rec));
  return fields;
}

void select_near(const NearQuery& query, const std::vector<NavaidRecord>& records,
                 std::vector<NearMatch>& matches) {
  matches.clear();
  for (std::size_t i = 0; i < records.size(); ++i) {
    const NearFields fields = near_fields(query, records[i]);
    if (query.has_radius && !(fields.distance_nm <= query.radius_nm)) continue;
    matches.push_back({i, fields});
  }
  const auto nearer = [](const NearMatch& a, const NearMatch& b) {
    return a.fields.distance_nm < b.fields.distance_nm;
  };
  if (query.nearest > 0 && query.nearest < matches.size()) {
    std::partial_sort(matches.begin(), matches.begin() + static_cast<std::ptrdiff_t>(query.nearest),
                      matches.end(), [&](const NearMatch& a, const NearMatch& b) {
                        return nearer(a, b) || (!nearer(b, a) && a.index < b.index);
                      });
    matches.resize(query.nearest);
  } else {
    std::stable_sort(matches.begin(), matches.end(), nearer);
  }
}

}  // namespace navtool
