// The kinds of facility the sample data and the charts know, from the
// facility type: airport (A), VOR (V), VOR-DME (VD), VORTAC (VT), NDB (N),
// DME (D), TACAN (T) and waypoint (W, a fix); any other type is of kind
// "other". The map draws a symbol per kind, KML gives each kind a style
// and GPX a symbol name.
#pragma once

#include <array>
#include <string_view>

#include "records/navaid_record.h"

namespace navtool {

enum class FacilityKind { airport, vor, vor_dme, vortac, ndb, dme, tacan, waypoint, other };
constexpr std::size_t kFacilityKinds = 9;

struct FacilityKindText {
  std::string_view id;     // a word for styles and classes: "vor-dme"
  std::string_view label;  // as people write it: "VOR-DME"
  std::string_view type;   // the facility type it stands for: "VD"; "" for other
};

constexpr std::array<FacilityKindText, kFacilityKinds> kFacilityKindTexts = {{
    {"airport", "Airport", "A"},
    {"vor", "VOR", "V"},
    {"vor-dme", "VOR-DME", "VD"},
    {"vortac", "VORTAC", "VT"},
    {"ndb", "NDB", "N"},
    {"dme", "DME", "D"},
    {"tacan", "TACAN", "T"},
    {"waypoint", "Waypoint", "W"},
    {"other", "Other", ""},
}};

// The texts of kind.
constexpr const FacilityKindText& kind_text(FacilityKind kind) {
  return kFacilityKindTexts[static_cast<std::size_t>(kind)];
}

// The kind of a facility type as the record holds it ("VD", "V " or "V");
// the two letters in either order.
FacilityKind facility_kind(std::string_view type);

// The kind of rec, by its facility type.
FacilityKind record_kind(const NavaidRecord& rec);

}  // namespace navtool
