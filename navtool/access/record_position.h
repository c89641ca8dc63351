// A record's position in decimal degrees, from its whole degrees and
// minutes as stored (degrees * 60 + minutes is the position in minutes),
// and its variation with east positive.
#pragma once

#include "records/navaid_record.h"
#include "records/packed_real.h"

namespace navtool {

inline double record_degrees(const NavaidRecord& rec, std::size_t offset) {
  return record_int16(rec, offset) + packed_real_value(record_real(rec, offset + 2)) / 60;
}

inline double record_lat_degrees(const NavaidRecord& rec) {
  return record_degrees(rec, record_field::kLatDegrees);
}

inline double record_lon_degrees(const NavaidRecord& rec) {
  return record_degrees(rec, record_field::kLonDegrees);
}

// The variation, negative when var_dir is W (as it is with no direction).
inline double record_east_variation(const NavaidRecord& rec) {
  const double var = packed_real_value(record_real(rec, record_field::kVariation));
  return rec.bytes[record_field::kVariationDir] == 'W' ? -var : var;
}

}  // namespace navtool
