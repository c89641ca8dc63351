// The map as one self-contained HTML page: the plot of the SVG map (the
// same view, projection, outlines, symbols and --near ring, map_svg.h) in
// a pane that pans (drag, the arrow keys) and zooms (wheel, + and -), with
// a graticule labelled in degrees and a scale bar in nautical miles for
// the part shown, labels "SEA 116.8" placed clear of each other and of the
// symbols as the view zooms in, a tooltip for the point under the pointer,
// the view in the address as #ZOOM/LAT/LON, a legend of the kinds whose
// boxes show or hide each kind, a search by ident or name that centres the
// map on what it finds, and the fields of the record a click picks. The
// points, labels and graticule are drawn on a canvas over the SVG, each
// point as an image of its kind's SVG symbol, at the places the SVG map
// gives them (thousands of SVG elements would make every pan and zoom take
// seconds). The records and the points ride along as JSON
// (json_records.h), the script that does all this inline (html_map.js):
// the page loads nothing from anywhere.
#pragma once

#include <string>
#include <string_view>

#include "navtool/formats/map_svg.h"

namespace navtool {

// The page of the placed picture; records_json is the JSON array of the
// records of its points, in their order.
std::string map_html(const MapPicture& picture, std::string_view records_json);

}  // namespace navtool
