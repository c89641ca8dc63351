// The SVG map: outlines beneath (a GeoJSON file's polygons and lines, only
// those that reach into the view), then the graticule, the records as
// points coloured by their first facility code, idents beside them when
// there are few enough to read, the legend and the title. Every record is
// a circle in the group "points" with its ident, type and name as a title
// (a browser shows it on hover).
#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "navtool/data/block_file.h"
#include "navtool/commands/commands.h"
#include "navtool/formats/json_out.h"
#include "navtool/formats/markup_text.h"
#include "navtool/geo/map_view.h"
#include "navtool/formats/record_fields.h"
#include "navtool/data/output_files.h"
#include "navtool/data/tool_exit.h"

namespace navtool {
namespace {

constexpr std::size_t kMaxLabels = 60;  // more idents than this overlap into a blur
constexpr double kPageLeft = 64, kPageTop = 44, kPlotMaxWidth = 1000, kPlotMaxHeight = 640;
constexpr double kLegendWidth = 150;
// The codes of airports, VORs, DMEs, NDBs and TACANs keep their colours
// from map to map; other codes take the rest in turn.
constexpr std::string_view kFixedCodes = "AVDNT";
constexpr std::array<const char*, 10> kColours = {"#1f77b4", "#d62728", "#ff7f0e", "#2ca02c",
                                                  "#9467bd", "#8c564b", "#e377c2", "#7f7f7f",
                                                  "#bcbd22", "#17becf"};

struct MapPoint {
  double lat, lon;
  char code;                              // the first facility code
  std::string ident, title;               // label and hover text
};

// Appends printf-formatted text.
template <typename... Args>
void append_format(std::string& svg, const char* format, Args... args) {
  char text[512];
  const int n = std::snprintf(text, sizeof text, format, args...);
  svg.append(text, static_cast<std::size_t>(std::min(n, static_cast<int>(sizeof text) - 1)));
}

void add_point(const NavaidRecord& rec, std::vector<MapPoint>& points) {
  FieldText ident, type, place;
  MapPoint p{record_lat(rec), record_lon(rec), static_cast<char>(rec.bytes[record_field::kFacilityType]),
             std::string(format_field(rec, Field::ident, ident)), ""};
  p.title = p.ident + " " + std::string(format_field(rec, Field::type, type)) + " " +
            std::string(format_field(rec, Field::name, place));
  points.push_back(std::move(p));
}

bool on_globe(const MapPoint& p) {
  return std::fabs(p.lat) <= 90 && std::fabs(p.lon) <= 180;  // false for NaN too
}

// --- Outlines ---------------------------------------------------------------

using Ring = std::vector<std::array<double, 2>>;  // [lon, lat] pairs

bool ring_in_view(const Ring& ring, const MapView& view) {
  double west = 540, east = -540, south = 90, north = -90;
  for (const auto& [lon, lat] : ring) {
    west = std::min(west, lon);
    east = std::max(east, lon);
    south = std::min(south, lat);
    north = std::max(north, lat);
  }
  return west <= view.east && east >= view.west && south <= view.north && north >= view.south;
}

// A view across the date line draws each ring twice, as it is and 360
// degrees further east; the clip keeps what falls inside.
void append_ring(std::string& path, const Json& coordinates, bool closed, const MapView& view) {
  Ring ring;
  for (const Json& position : coordinates) {
    if (!position.is_array() || position.size() < 2 || !position[0].is_number() ||
        !position[1].is_number())
      continue;
    ring.push_back({position[0].get<double>(), position[1].get<double>()});
  }
  if (ring.size() < 2) return;
  for (const double shift : {0.0, 360.0}) {
    if (shift > 0 && view.east <= 180) break;
    if (shift > 0)
      for (auto& point : ring) point[0] += 360;
    if (!ring_in_view(ring, view)) continue;
    char command = 'M';
    for (const auto& [lon, lat] : ring) {
      append_format(path, "%c%.1f %.1f", command, map_x(view, lon), map_y(view, lat));
      command = 'L';
    }
    if (closed) path += 'Z';
  }
}

// Appends the path of a GeoJSON geometry; other members are passed over.
void append_geometry(std::string& path, const Json& geometry, const MapView& view) {
  if (!geometry.is_object()) return;
  const std::string type = geometry.value("type", "");
  const Json& coordinates = geometry.contains("coordinates") ? geometry["coordinates"] : Json();
  if (type == "GeometryCollection" && geometry.contains("geometries")) {
    for (const Json& part : geometry["geometries"]) append_geometry(path, part, view);
  } else if (!coordinates.is_array()) {
    return;
  } else if (type == "LineString") {
    append_ring(path, coordinates, false, view);
  } else if (type == "Polygon" || type == "MultiLineString") {
    for (const Json& ring : coordinates) append_ring(path, ring, type == "Polygon", view);
  } else if (type == "MultiPolygon") {
    for (const Json& polygon : coordinates)
      for (const Json& ring : polygon) append_ring(path, ring, true, view);
  }
}

void append_outline(std::string& svg, const std::string& outline_name, const MapView& view) {
  note_input(outline_name);
  std::ifstream file(outline_name, std::ios::binary);
  if (!file) fail_system(outline_name, "cannot open", errno);
  Json outline;
  try {
    outline = Json::parse(file);
  } catch (const Json::exception& e) {
    fail(outline_name + ": not JSON (" + e.what() + ")");
  }
  std::vector<const Json*> geometries;
  const std::string type = outline.is_object() ? outline.value("type", "") : "";
  if (type == "FeatureCollection" && outline.contains("features") && outline["features"].is_array()) {
    for (const Json& feature : outline["features"])
      if (feature.is_object() && feature.contains("geometry")) geometries.push_back(&feature["geometry"]);
  } else if (type == "Feature" && outline.contains("geometry")) {
    geometries.push_back(&outline["geometry"]);
  } else if (!type.empty()) {
    geometries.push_back(&outline);
  } else {
    fail(outline_name + ": not GeoJSON (no FeatureCollection, Feature or geometry)");
  }
  svg += "<g id=\"outline\" clip-path=\"url(#plot-clip)\" fill=\"#f6f1e4\" stroke=\"#9c9486\" "
         "stroke-width=\"0.6\" fill-rule=\"evenodd\" stroke-linejoin=\"round\">\n";
  for (const Json* geometry : geometries) {
    std::string path;
    append_geometry(path, *geometry, view);
    if (path.empty()) continue;
    const bool lines_only = path.find('Z') == std::string::npos;
    svg += lines_only ? "<path fill=\"none\" d=\"" : "<path d=\"";
    svg += path;
    svg += "\"/>\n";
  }
  svg += "</g>\n";
}

// --- The rest of the page ---------------------------------------------------

// "45°N", "122.5°W", "0°", "180°".
std::string degrees_text(double value, bool latitude) {
  std::string text;
  append_format(text, "%g\u00B0", std::fabs(std::round(value * 10) / 10));
  if (std::fabs(value) >= 0.05 && std::fabs(value) < 179.95) text += latitude ? (value > 0 ? "N" : "S") : (value > 0 ? "E" : "W");
  return text;
}

void append_graticule(std::string& svg, const MapView& view) {
  const double step =
      graticule_step(std::max(view.north - view.south, (view.east - view.west) / 2));
  std::string lines, labels;
  for (double lat = std::ceil(view.south / step) * step; lat <= view.north + 1e-9; lat += step) {
    const double y = map_y(view, lat);
    append_format(lines, "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\"/>\n", view.left, y,
                  view.left + view.width, y);
    append_format(labels, "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"end\">%s</text>\n",
                  view.left - 4, y + 4, degrees_text(lat, true).c_str());
  }
  for (double lon = std::ceil(view.west / step) * step; lon <= view.east + 1e-9; lon += step) {
    const double x = map_x(view, lon);
    const double shown = lon > 180 ? lon - 360 : lon;
    append_format(lines, "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\"/>\n", x, view.top, x,
                  view.top + view.height);
    append_format(labels, "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\">%s</text>\n", x,
                  view.top + view.height + 16, degrees_text(shown, false).c_str());
  }
  svg += "<g id=\"graticule\" stroke=\"#b8c4d0\" stroke-width=\"0.5\" stroke-dasharray=\"3 3\">\n";
  svg += lines;
  svg += "</g>\n<g id=\"graticule-labels\" fill=\"#556\">\n";
  svg += labels;
  svg += "</g>\n";
}

void append_points(std::string& svg, const std::vector<const MapPoint*>& drawn, const MapView& view,
                   const std::map<char, std::size_t>& colour_of) {
  svg += "<g id=\"points\" stroke=\"#222\" stroke-width=\"0.5\">\n";
  for (const MapPoint* p : drawn) {
    append_format(svg, "<circle cx=\"%.2f\" cy=\"%.2f\" r=\"3\" fill=\"%s\"><title>", map_x(view, view_lon(view, p->lon)),
                  map_y(view, p->lat), kColours[colour_of.at(p->code)]);
    append_xml_text(svg, p->title);
    svg += "</title></circle>\n";
  }
  svg += "</g>\n";
  if (drawn.size() > kMaxLabels) return;
  svg += "<g id=\"labels\" font-size=\"10\" fill=\"#111\">\n";
  for (const MapPoint* p : drawn) {
    append_format(svg, "<text x=\"%.2f\" y=\"%.2f\">", map_x(view, view_lon(view, p->lon)) + 5,
                  map_y(view, p->lat) - 4);
    append_xml_text(svg, p->ident);
    svg += "</text>\n";
  }
  svg += "</g>\n";
}

void append_legend(std::string& svg, const std::map<char, std::size_t>& colour_of,
                   const std::map<char, std::size_t>& drawn_of, const MapView& view) {
  const double x = view.left + view.width + 24;
  double y = view.top + 8;
  svg += "<g id=\"legend\">\n";
  append_format(svg, "<text x=\"%.1f\" y=\"%.1f\" font-weight=\"bold\">Facility code</text>\n", x, y);
  for (const auto& [code, colour] : colour_of) {
    y += 18;
    append_format(svg, "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"4\" fill=\"%s\" stroke=\"#222\" stroke-width=\"0.5\"/>", x + 4,
                  y - 4, kColours[colour]);
    append_format(svg, "<text x=\"%.1f\" y=\"%.1f\">", x + 14, y);
    append_xml_text(svg, std::string(1, code));
    append_format(svg, "  %zu</text>\n", drawn_of.at(code));
  }
  svg += "</g>\n";
}

std::string title_text(const std::vector<std::string>& names, std::uint64_t records, std::size_t drawn,
                       const RecordFilter& filter) {
  std::string title;
  for (std::size_t i = 0; i < names.size(); ++i) title += (i ? ", " : "") + shown_name(names[i]);
  append_format(title, ": %llu record%s, %zu drawn", static_cast<unsigned long long>(records),
                records == 1 ? "" : "s", drawn);
  if (filter.has_box)
    append_format(title, " (box lat %g to %g, lon %g to %g)", filter.south, filter.north, filter.west,
                  filter.east);
  return title;
}

}  // namespace

int map_command(const std::vector<std::string>& data_names, const MapOptions& options,
                Selection& selection) {
  std::vector<MapPoint> points;
  const SelectionCounts counts = for_each_selected(
      data_names, selection, [&](const NavaidRecord& rec, const NearFields&) { add_point(rec, points); });
  std::vector<const MapPoint*> drawn;
  for (const MapPoint& p : points)
    if (on_globe(p)) drawn.push_back(&p);

  const RecordFilter& filter = selection.filter;
  MapView view;
  if (filter.has_box) {
    view = box_view(filter.south, filter.north, filter.west, filter.east);
  } else {
    std::vector<double> lats, lons;
    for (const MapPoint* p : drawn) {
      lats.push_back(p->lat);
      lons.push_back(p->lon);
    }
    view = fitted_view(lats, lons);
  }
  place_view(view, kPageLeft, kPageTop, kPlotMaxWidth, kPlotMaxHeight);
  std::map<char, std::size_t> colour_of, drawn_of;
  for (const MapPoint* p : drawn) ++drawn_of[p->code];
  std::size_t others = 0;
  for (const auto& [code, n] : drawn_of) {
    const std::size_t fixed = kFixedCodes.find(code);
    colour_of.emplace(code, fixed != std::string_view::npos
                                ? fixed
                                : kFixedCodes.size() + others++ % (kColours.size() - kFixedCodes.size()));
  }

  const double page_width = view.left + view.width + 24 + kLegendWidth;
  const double page_height = view.top + view.height + 32;
  const std::string title = title_text(data_names, counts.records, drawn.size(), filter);
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  append_format(svg,
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" "
                "viewBox=\"0 0 %.0f %.0f\" font-family=\"sans-serif\" font-size=\"11\">\n",
                std::ceil(page_width), std::ceil(page_height), std::ceil(page_width),
                std::ceil(page_height));
  svg += "<title>";
  append_xml_text(svg, title);
  svg += "</title>\n<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
  append_format(svg,
                "<defs><clipPath id=\"plot-clip\"><rect x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" "
                "height=\"%.2f\"/></clipPath></defs>\n",
                view.left, view.top, view.width, view.height);
  append_format(svg,
                "<rect id=\"plot\" x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\" "
                "fill=\"#e8f0f8\" stroke=\"#778\"/>\n",
                view.left, view.top, view.width, view.height);
  if (!options.outline_name.empty()) append_outline(svg, options.outline_name, view);
  append_graticule(svg, view);
  append_points(svg, drawn, view, colour_of);
  append_legend(svg, colour_of, drawn_of, view);
  append_format(svg, "<text id=\"heading\" x=\"%.1f\" y=\"26\" font-size=\"15\">", view.left);
  append_xml_text(svg, title);
  svg += "</text>\n</svg>\n";
  std::fwrite(svg.data(), 1, svg.size(), open_output(options.out_name));  // checked as committed
  return finish(kExitOk);
}

}  // namespace navtool
