// A record's position: its degrees from the whole degrees and minutes it
// stores (degrees * 60 + minutes is the position in minutes, the minutes
// carrying the sign of the position), and whether it is one a data file
// can hold. Every command that places, filters, counts or checks a record
// reads its position here.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "navtool/access/fields.h"
#include "records/navaid_record.h"
#include "records/packed_real.h"

namespace navtool {

// One axis of a position: its column, where its degrees are stored and the
// most degrees it may be either way.
struct PositionAxis {
  Field field;         // lat or lon
  std::size_t offset;  // of the int16 degrees; the minutes follow
  double limit;        // 90 or 180
};

constexpr PositionAxis kLatitude{Field::lat, record_field::kLatDegrees, 90};
constexpr PositionAxis kLongitude{Field::lon, record_field::kLonDegrees, 180};
constexpr std::array<PositionAxis, 2> kPositionAxes = {kLatitude, kLongitude};

// The position of whole degrees and minutes, in decimal degrees.
inline double position_degrees(std::int16_t whole, const PackedReal& minutes) {
  return whole + packed_real_value(minutes) / 60;
}

// The position rec holds on axis, in decimal degrees.
inline double record_degrees(const NavaidRecord& rec, const PositionAxis& axis) {
  return position_degrees(record_int16(rec, axis.offset), record_real(rec, axis.offset + 2));
}

// The whole degrees a stored position must lie strictly between to lie
// surely between low and high degrees, more than two degrees inside
// either: minutes of less than 64 either way (the real's exponent byte at
// most 134, packed_real.h) move it less than 1.07 degrees from its whole
// degrees. Worked out once for many records, so that each is judged by
// integers alone.
struct WholeDegreesInside {
  int above = 0, below = 0;  // whole degrees above and below these, not on them
};

// The bounds for low and high (either infinite, or beyond the degrees an
// int16 holds, for a side no record is surely inside of). Rounding of
// low + 2 and high - 2 only narrows them: an integer is never rounded
// past.
inline WholeDegreesInside whole_degrees_inside(double low, double high) {
  constexpr double kLeast = -32769, kMost = 32768;  // beyond every int16
  const double above = std::floor(low + 2), below = std::ceil(high - 2);
  return {static_cast<int>(above > kMost    ? kMost
                           : above < kLeast ? kLeast
                                            : above),
          static_cast<int>(below > kMost    ? kMost
                           : below < kLeast ? kLeast
                                            : below)};
}

// True when the position rec holds on axis lies surely within inside, as
// its whole degrees alone tell: a test before record_degrees that decodes
// nothing; false says nothing of the position.
inline bool record_degrees_surely_inside(const NavaidRecord& rec, const PositionAxis& axis,
                                         const WholeDegreesInside& inside) {
  constexpr std::size_t kExponentByte = 3;        // of a packed real
  constexpr std::uint8_t kExponentBelow64 = 134;  // 2^(134 - 129) * 1.99...
  const int whole = record_int16(rec, axis.offset);
  return rec.bytes[axis.offset + 2 + kExponentByte] <= kExponentBelow64 && whole > inside.above &&
         whole < inside.below;
}

// The latitude and the longitude rec holds, in decimal degrees.
inline double record_lat_degrees(const NavaidRecord& rec) { return record_degrees(rec, kLatitude); }
inline double record_lon_degrees(const NavaidRecord& rec) {
  return record_degrees(rec, kLongitude);
}

// What makes a stored position one that no data file holds.
struct PositionFaults {
  bool beyond_limit = false;   // more degrees than the axis has
  bool minutes_to_60 = false;  // minutes of 60 or more either way
  bool signs_differ = false;   // degrees and minutes of opposite signs
};

// The faults of whole degrees and minutes on an axis of limit degrees.
// Inline: every position dump writes is judged first.
inline PositionFaults position_faults(std::int16_t whole, const PackedReal& minutes, double limit) {
  const double minutes_value = packed_real_value(minutes);
  PositionFaults faults;
  faults.beyond_limit = std::fabs(position_degrees(whole, minutes)) > limit;
  faults.minutes_to_60 = std::fabs(minutes_value) >= 60;
  faults.signs_differ = whole != 0 && minutes_value != 0 && (whole < 0) != (minutes_value < 0);
  return faults;
}

// The faults of the position rec holds on axis.
inline PositionFaults record_position_faults(const NavaidRecord& rec, const PositionAxis& axis) {
  return position_faults(record_int16(rec, axis.offset), record_real(rec, axis.offset + 2),
                         axis.limit);
}

// True when faults holds none.
constexpr bool position_sound(const PositionFaults& faults) {
  return !faults.beyond_limit && !faults.minutes_to_60 && !faults.signs_differ;
}

// True when both axes of rec's position are sound: a place on the globe
// stored as load stores it.
bool record_position_sound(const NavaidRecord& rec);

// The variation, negative when var_dir is W (as it is with no direction).
inline double record_east_variation(const NavaidRecord& rec) {
  const double var = packed_real_value(record_real(rec, record_field::kVariation));
  return rec.bytes[record_field::kVariationDir] == 'W' ? -var : var;
}

}  // namespace navtool
