// Records as GPX 1.1 waypoints, the format GPS receivers and planners
// read: a wpt at lat and lon per record with its elevation in metres, the
// ident as name, "VORTAC 116.8 MHz, SEATTLE,WA" as desc, a symbol name
// receivers know ("Airport", "Navaid, Blue", ...) and the kind as type.
#pragma once

#include <string>
#include <string_view>

#include "navtool/formats/record_texts.h"

namespace navtool {

// Appends the XML declaration, the gpx opening and its metadata name.
void append_gpx_head(std::string& out, std::string_view title);

// Appends the wpt of one record.
void append_gpx_waypoint(std::string& out, const RecordTexts& texts);

// Appends the closing of gpx.
void append_gpx_tail(std::string& out);

}  // namespace navtool
