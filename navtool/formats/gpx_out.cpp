#include "navtool/formats/gpx_out.h"

#include <charconv>
#include <cstdio>

#include "navtool/formats/markup_text.h"

namespace navtool {
namespace {

std::string_view symbol_name(FacilityKind kind) {
  switch (kind) {
    case FacilityKind::airport: return "Airport";
    case FacilityKind::ndb: return "Navaid, Amber";
    case FacilityKind::dme:
    case FacilityKind::tacan: return "Navaid, Green";
    case FacilityKind::waypoint:
    case FacilityKind::other: return "Waypoint";
    default: return "Navaid, Blue";
  }
}

}  // namespace

void append_gpx_head(std::string& out, std::string_view title) {
  out +=
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<gpx version=\"1.1\" creator=\"navtool\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
      "<metadata><name>";
  append_xml_text(out, title);
  out += "</name></metadata>\n";
}

void append_gpx_waypoint(std::string& out, const RecordTexts& texts) {
  out += "<wpt lat=\"";
  out += text_of(texts, Field::lat);
  out += "\" lon=\"";
  out += text_of(texts, Field::lon);
  out += "\"><ele>";
  const std::string_view feet = text_of(texts, Field::elev);
  int elev = 0;
  std::from_chars(feet.data(), feet.data() + feet.size(), elev);
  char metres[24];
  out.append(metres,
             static_cast<std::size_t>(std::snprintf(metres, sizeof metres, "%.1f", elev * 0.3048)));
  out += "</ele><name>";
  append_xml_text(out, text_of(texts, Field::ident));
  out += "</name><desc>";
  std::string description;
  append_description(description, texts);
  append_xml_text(out, description);
  out += "</desc><sym>";
  out += symbol_name(texts.kind);
  out += "</sym><type>";
  append_xml_text(out, texts.kind == FacilityKind::other ? text_of(texts, Field::type)
                                                         : kind_text(texts.kind).label);
  out += "</type></wpt>\n";
}

void append_gpx_tail(std::string& out) { out += "</gpx>\n"; }

}  // namespace navtool
