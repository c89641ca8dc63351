/*
 * Turns a type field, space-padded or not, into a kind by exact look-up in kFacilityKindTexts.
 */
#include "navtool/access/facility_kind.h"

namespace navtool {

FacilityKind facility_kind(std::string_view type) {
  while (!type.empty() && type.back() == ' ') type.remove_suffix(1);
  if (type == "DV") type = "VD";
  if (type == "TV") type = "VT";
  // The index found becomes the enumerator, so the table must keep the enum's order, with other
  // last.
  for (std::size_t k = 0; k + 1 < kFacilityKinds; ++k)
    if (kFacilityKindTexts[k].type == type) return static_cast<FacilityKind>(k);
  return FacilityKind::other;
}

FacilityKind record_kind(const NavaidRecord& rec) {
  return facility_kind(
      record_chars(rec, record_field::kFacilityType, record_field::kFacilityTypeWidth));
}

}  // namespace navtool
