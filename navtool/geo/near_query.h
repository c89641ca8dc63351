// The --near query: records ordered by their great-circle distance from a
// point (a position, or the record of an ident), within --radius nautical
// miles and the --nearest N of them. Each gets its distance and the
// bearing from it to the point, true and turned by the record's own
// variation: for a VOR, the radial on which the point lies.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "records/navaid_record.h"

namespace navtool {

struct NearQuery {
  bool active = false;      // --near given
  std::string ident;        // --near IDENT, upper case; "" when a position was given
  double lat = 0, lon = 0;  // the point, degrees (for an ident, once found)
  bool has_radius = false;  // --radius given
  double radius_nm = 0;     // records at most this far, nautical miles
  std::size_t nearest = 0;  // at most this many records, the nearest; 0 for all
};

struct NearFields {
  double distance_nm = 0;
  double bearing_true = 0;  // from the record to the point, degrees from true north
  double bearing_mag = 0;   // the same by the record's variation
};

struct NearMatch {
  std::size_t index;  // in the records searched
  NearFields fields;
};

// Reads a position (typed_position.h) or an ident of one to five characters
// into query; nullptr when good, else what is wrong.
const char* parse_near(std::string_view text, NearQuery& query);

// Sets the point of an ident query from the records of that ident, which
// must lie within a mile of each other. "" when found, else the message.
std::string find_near_point(NearQuery& query, const std::vector<NavaidRecord>& records);

// The near fields of rec from the query's point.
NearFields near_fields(const NearQuery& query, const NavaidRecord& rec);

// Sets matches to the records within the radius, nearest first (records
// at one distance in their order), at most query.nearest of them.
void select_near(const NearQuery& query, const std::vector<NavaidRecord>& records,
                 std::vector<NearMatch>& matches);

}  // namespace navtool
