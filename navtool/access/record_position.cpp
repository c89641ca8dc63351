#include "navtool/access/record_position.h"

#include <cmath>

namespace navtool {

PositionFaults position_faults(std::int16_t whole, const PackedReal& minutes, double limit) {
  const double minutes_value = packed_real_value(minutes);
  PositionFaults faults;
  faults.beyond_limit = std::fabs(position_degrees(whole, minutes)) > limit;
  faults.minutes_to_60 = std::fabs(minutes_value) >= 60;
  faults.signs_differ = whole != 0 && minutes_value != 0 && (whole < 0) != (minutes_value < 0);
  return faults;
}

bool record_position_sound(const NavaidRecord& rec) {
  for (const PositionAxis& axis : kPositionAxes)
    if (!position_sound(record_position_faults(rec, axis))) return false;
  return true;
}

}  // namespace navtool
