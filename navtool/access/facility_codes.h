// The facility codes of a record as U's sort hands it over: once for each
// code, the first type character always and the second when it is not a
// space, so that a record "VT" counts as a V and a T. stats and the map's
// legend count records by code this one way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>

#include "records/navaid_record.h"

namespace navtool {

// Records by facility code.
using FacilityCodeCounts = std::map<char, std::uint64_t>;

// How many codes rec has: 2 when its second type character is not a space, else 1.
inline std::size_t facility_code_count(const NavaidRecord& rec) {
  return rec.bytes[record_field::kFacilityType + 1] == ' ' ? 1 : 2;
}

// Code i (0 or 1, below facility_code_count) of rec.
inline char facility_code(const NavaidRecord& rec, std::size_t i) {
  return static_cast<char>(rec.bytes[record_field::kFacilityType + i]);
}

// Adds one to counts for each code of rec.
inline void count_facility_codes(const NavaidRecord& rec, FacilityCodeCounts& counts) {
  for (std::size_t i = 0; i < facility_code_count(rec); ++i) ++counts[facility_code(rec, i)];
}

}  // namespace navtool
