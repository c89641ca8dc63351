// The texts of one record that every output format writes: the nine CSV
// fields (so CSV, JSON, GeoJSON, KML and GPX of one file carry the same
// digits), the kind of facility, and, for a --near query, the distance and
// the bearings to one decimal.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "navtool/access/facility_kind.h"
#include "navtool/access/fields.h"
#include "navtool/formats/record_fields.h"
#include "navtool/geo/near_query.h"

namespace navtool {

// The columns a --near query adds after the nine.
constexpr std::size_t kNearFieldCount = 3;
constexpr std::array<std::string_view, kNearFieldCount> kNearFieldNames = {
    "distance_nm", "bearing_true", "bearing_mag"};

// Room for one of the near columns.
using NearText = std::array<char, 16>;

struct RecordTexts {
  std::array<FieldText, kFieldCount> buffers;        // what fields point into
  std::array<std::string_view, kFieldCount> fields;  // in column order
  bool near = false;                                 // near_fields hold texts
  std::array<NearText, kNearFieldCount> near_buffers;
  std::array<std::string_view, kNearFieldCount> near_fields;
  FacilityKind kind = FacilityKind::other;
};

// Sets texts from rec, and the near columns from near when it is not nullptr.
void record_texts(const NavaidRecord& rec, const NearFields* near, RecordTexts& texts);

constexpr std::string_view text_of(const RecordTexts& texts, Field field) {
  return texts.fields[static_cast<std::size_t>(field)];
}

// Appends the frequency as a chart writes it: in MHz with one decimal at
// least ("111.0", "114.75"), in kHz as held ("365"); nothing for 0.
void append_frequency(std::string& out, const RecordTexts& texts);

// Appends "VORTAC 116.8 MHz, SEATTLE,WA" (kind, frequency with its unit
// unless 0, name) and, with near, "; 12.3 nm, bearing 181.2 true, 163.5
// magnetic to the point": a line for KML and GPX descriptions.
void append_description(std::string& out, const RecordTexts& texts);

}  // namespace navtool
