// The map as one self-contained HTML page: the plot of the SVG map (the
// same view, projection, outlines, graticule and symbols, map_svg.h) in a
// pane that pans (drag) and zooms (wheel, + and -), a legend of the kinds
// whose boxes show or hide each kind, a search by ident or name that
// centres the map on what it finds, and the fields of the record a click
// picks. The points are drawn on a canvas over the SVG, each as an image
// of its kind's SVG symbol, at the places the SVG map gives them (thousands
// of SVG elements would make every pan and zoom take seconds). The records
// and the points ride along as JSON (json_records.h), the script that does
// all this inline: the page loads nothing from anywhere.
#pragma once

#include <string>
#include <string_view>

#include "navtool/formats/map_svg.h"

namespace navtool {

// The page of the placed picture; records_json is the JSON array of the
// records of its points, in their order.
std::string map_html(const MapPicture& picture, std::string_view records_json);

}  // namespace navtool
