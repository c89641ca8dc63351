// Records as KML 2.2 (OGC 12-007r2): one Document, a Style per kind of
// facility (its icon in the kind's colour), and a Placemark per record
// named by its ident, described as "VOR-DME 116.8 MHz, SEATTLE,WA", with
// every field as ExtendedData and a Point at lon,lat.
#pragma once

#include <string>
#include <string_view>

#include "navtool/formats/record_texts.h"

namespace navtool {

// Appends the XML declaration, the kml and Document openings, the
// Document's name and the styles.
void append_kml_head(std::string& out, std::string_view title);

// Appends the Placemark of one record.
void append_kml_placemark(std::string& out, const RecordTexts& texts);

// Appends the closings of Document and kml.
void append_kml_tail(std::string& out);

}  // namespace navtool
