/*
 * Judges a stored position axis by axis, stopping at the first with a fault.
 */
#include "navtool/access/record_position.h"

namespace navtool {

bool record_position_sound(const NavaidRecord& rec) {
  for (const PositionAxis& axis : kPositionAxes)
    if (!position_sound(record_position_faults(rec, axis))) return false;
  return true;
}

}  // namespace navtool
