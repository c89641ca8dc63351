// The map as SVG: the plot rectangle of the view (map_view.h), outlines
// beneath, the graticule with its degree labels (as many as fit apart), the
// records as the symbols of their kinds (map_symbols.h), a label "SEA
// 116.8" beside each when there are few enough to read, the legend, and
// the heading. Every record is a <use> of its kind's symbol in the group
// "points", at the point's place, with its ident, type and name as a title
// (a browser shows it on hover). The HTML page (html_map.h) is drawn from
// the same parts.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "navtool/access/facility_kind.h"
#include "navtool/formats/map_outline.h"
#include "navtool/geo/map_view.h"

namespace navtool {

// A map of more points than this is a pattern of symbols, not a chart to
// read: it has no labels. Below it, a label goes only where it fits, so a
// state's few dozen navaids are all named; the placement tries each label
// against every one placed, which this bound keeps quick.
constexpr std::size_t kMaxLabels = 400;

struct MapPoint {
  double lat = 0, lon = 0;  // degrees
  FacilityKind kind = FacilityKind::other;
  std::string title;  // "SEA VT SEATTLE,WA"
  std::string freq;   // "116.8" (append_frequency); "" for none
  std::string label;  // "SEA 116.8"
};

// The point of a --near query and the ring of its reach.
struct MapCentre {
  bool shown = false;       // a --near query was made
  double lat = 0, lon = 0;  // degrees
  double radius_nm = 0;     // the ring's radius; 0 for none
  OutlineRing ring;         // the ring as (lon, lat), unbroken across the date line
};

struct MapPicture {
  MapView view;                                        // of the points, before placing
  std::string title;                                   // the heading
  std::vector<MapPoint> points;                        // those drawn
  const std::vector<OutlineShape>* outline = nullptr;  // drawn beneath; nullptr for none
  std::array<std::uint64_t, kFacilityKinds> kinds{};   // points of each kind
  std::map<char, std::uint64_t> codes;                 // facility codes, as stats counts them
  double symbol_scale = 1;  // smaller symbols for many points (place_picture)
  MapCentre centre;         // of a --near query
};

// The ring radius_nm around (lat, lon) as (lon, lat) corners, each
// longitude within 180 degrees of lon's so that the ring is unbroken.
OutlineRing ring_around(double lat, double lon, double radius_nm);

// Lays the view on the page: the plot rectangle at its place and size, and
// the size of the symbols for the number of points.
void place_picture(MapPicture& picture);

// The SVG document of the placed picture.
std::string map_svg(const MapPicture& picture);

// The parts of the SVG map; the page (html_map.h) draws the plot with the
// defs, the plot rectangle, the outline and the centre of these, and the
// rest on its canvas.
// <defs>: the clip of the plot rectangle and a symbol for each kind.
void append_map_defs(std::string& svg, const MapPicture& picture);
// <rect id="plot">: the plot rectangle, the sea.
void append_map_plot(std::string& svg, const MapPicture& picture);
// <g id="outline">: a path for each shape that reaches into the view.
void append_map_outline(std::string& svg, const MapPicture& picture);
// <g id="graticule">: the lines, and <g id="graticule-labels">.
void append_map_graticule(std::string& svg, const MapPicture& picture);
// <g id="points">: a <use> of each point, data-i its number from 0 and
// class "kind-ID"; with titles, each holds its <title>.
void append_map_points(std::string& svg, const MapPicture& picture, bool titles);
// <g id="labels">, when there are at most kMaxLabels points: each label
// that fits (map_labels.h), those of radio navaids first, then NDBs, then
// airports, each kind in the points' order.
void append_map_labels(std::string& svg, const MapPicture& picture);
// <g id="near">, for a --near query: a cross at the centre and, with a
// radius, the ring, drawn on the plot.
void append_map_centre(std::string& svg, const MapPicture& picture);

// The x of a point as the view draws it (across the date line too) and its y.
double point_x(const MapView& view, const MapPoint& point);
double point_y(const MapView& view, const MapPoint& point);

}  // namespace navtool
