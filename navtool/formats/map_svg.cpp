#include "navtool/formats/map_svg.h"

#include <algorithm>
#include <cmath>

#include "navtool/formats/map_labels.h"
#include "navtool/formats/map_symbols.h"
#include "navtool/formats/markup_text.h"
#include "navtool/geo/great_circle.h"

namespace navtool {
namespace {

constexpr double kPageLeft = 64, kPageTop = 44, kPlotMaxWidth = 1000, kPlotMaxHeight = 640;
constexpr double kLegendGap = 24, kLegendWidth = 170, kLegendLine = 18, kHeadingFontPx = 15;
// Degree labels are 11 px sans-serif: a character is at most 0.6 em wide.
constexpr double kLabelCharPx = 6.6, kLabelGapPx = 12;
// The arms of the cross at the centre of a --near query, px.
constexpr double kCentreReach = 6;

// Labels of radio navaids, whose frequencies a pilot tunes, are placed
// first; then NDBs, airports, the rest, and last the waypoints, which are
// many where the navaids are.
int label_rank(FacilityKind kind) {
  switch (kind) {
    case FacilityKind::ndb: return 1;
    case FacilityKind::airport: return 2;
    case FacilityKind::other: return 3;
    case FacilityKind::waypoint: return 4;
    default: return 0;
  }
}

bool ring_in_view(const OutlineRing& ring, const MapView& view) {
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
void append_ring(std::string& path, OutlineRing ring, bool closed, const MapView& view) {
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

// "45°N", "122.5°W", "0°", "180°", with a decimal when the step has one.
std::string degrees_text(double value, bool latitude, bool tenths) {
  std::string text;
  const double shown = std::fabs(std::round(value * 10) / 10);
  append_format(text, tenths ? "%.1f\u00B0" : "%.0f\u00B0", shown);
  if (shown > 0 && shown < 180)
    text += latitude ? (value > 0 ? "N" : "S") : (value > 0 ? "E" : "W");
  return text;
}

double legend_height(const MapPicture& picture) {
  std::size_t rows = 2 + picture.codes.size();
  for (const std::uint64_t n : picture.kinds) rows += n > 0;
  return rows * kLegendLine + 16;
}

void append_legend(std::string& svg, const MapPicture& picture) {
  const MapView& view = picture.view;
  const double x = view.left + view.width + kLegendGap;
  double y = view.top + 8;
  svg += "<g id=\"legend\">\n";
  append_format(svg, "<text x=\"%.1f\" y=\"%.1f\" font-weight=\"bold\">Kind</text>\n", x, y);
  for (std::size_t k = 0; k < kFacilityKinds; ++k) {
    if (picture.kinds[k] == 0) continue;
    const auto kind = static_cast<FacilityKind>(k);
    y += kLegendLine;
    // At the full size whatever the points' size.
    append_format(svg, "<use href=\"#kind-%s\" transform=\"translate(%.1f %.1f) scale(%.3f)\"/>",
                  kind_text(kind).id.data(), x + 7, y - 4, 1 / picture.symbol_scale);
    append_format(svg, "<text x=\"%.1f\" y=\"%.1f\" class=\"kind\">%s  %llu</text>\n", x + 20, y,
                  kind_text(kind).label.data(), static_cast<unsigned long long>(picture.kinds[k]));
  }
  y += kLegendLine * 1.5;
  append_format(svg, "<text x=\"%.1f\" y=\"%.1f\" font-weight=\"bold\">Facility code</text>\n", x,
                y);
  for (const auto& [code, n] : picture.codes) {
    y += kLegendLine;
    append_format(svg, "<text x=\"%.1f\" y=\"%.1f\" class=\"code\">", x + 20, y);
    append_xml_text(svg, std::string(1, code));
    append_format(svg, "  %llu</text>\n", static_cast<unsigned long long>(n));
  }
  svg += "</g>\n";
}

}  // namespace

double point_x(const MapView& view, const MapPoint& point) {
  return map_x(view, view_lon(view, point.lon));
}
double point_y(const MapView& view, const MapPoint& point) { return map_y(view, point.lat); }

void place_picture(MapPicture& picture) {
  place_view(picture.view, kPageLeft, kPageTop, kPlotMaxWidth, kPlotMaxHeight);
  const std::size_t n = picture.points.size();
  picture.symbol_scale = n <= 300 ? 1 : n <= 3000 ? 0.8 : 0.6;
}

void append_map_defs(std::string& svg, const MapPicture& picture) {
  const MapView& view = picture.view;
  append_format(svg,
                "<defs><clipPath id=\"plot-clip\"><rect x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" "
                "height=\"%.2f\"/></clipPath>\n",
                view.left, view.top, view.width, view.height);
  for (std::size_t k = 0; k < kFacilityKinds; ++k) {
    append_kind_symbol(svg, static_cast<FacilityKind>(k), picture.symbol_scale);
    svg += '\n';
  }
  svg += "</defs>\n";
}

void append_map_plot(std::string& svg, const MapPicture& picture) {
  const MapView& view = picture.view;
  append_format(svg,
                "<rect id=\"plot\" x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\" "
                "fill=\"#e8f0f8\" stroke=\"#778\"/>\n",
                view.left, view.top, view.width, view.height);
}

void append_map_outline(std::string& svg, const MapPicture& picture) {
  if (picture.outline == nullptr) return;
  svg +=
      "<g id=\"outline\" clip-path=\"url(#plot-clip)\" fill=\"#f6f1e4\" stroke=\"#9c9486\" "
      "stroke-width=\"0.6\" fill-rule=\"evenodd\" stroke-linejoin=\"round\">\n";
  std::string path;
  for (const OutlineShape& shape : *picture.outline) {
    path.clear();
    for (std::size_t i = 0; i < shape.rings.size(); ++i)
      append_ring(path, shape.rings[i], shape.closed[i], picture.view);
    if (path.empty()) continue;
    svg += path.find('Z') == std::string::npos ? "<path fill=\"none\" d=\"" : "<path d=\"";
    svg += path;
    svg += "\"/>\n";
  }
  svg += "</g>\n";
}

void append_map_graticule(std::string& svg, const MapPicture& picture) {
  const MapView& view = picture.view;
  const double lon_span = view.east - view.west, lat_span = view.north - view.south;
  // Room for the widest longitude label, "179.5°W", between two lines.
  const double lon_step =
      graticule_step(lon_span, view.width / lon_span, 7 * kLabelCharPx + kLabelGapPx);
  const double lat_step = graticule_step(lat_span, view.height / lat_span, 16);
  std::string lines, labels;
  for (double lat = std::ceil(view.south / lat_step) * lat_step; lat <= view.north + 1e-9;
       lat += lat_step) {
    const double y = map_y(view, lat);
    append_format(lines, "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\"/>\n", view.left, y,
                  view.left + view.width, y);
    append_format(labels, "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"end\">%s</text>\n",
                  view.left - 4, y + 4, degrees_text(lat, true, lat_step < 1).c_str());
  }
  for (double lon = std::ceil(view.west / lon_step) * lon_step; lon <= view.east + 1e-9;
       lon += lon_step) {
    const double x = map_x(view, lon);
    append_format(lines, "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\"/>\n", x, view.top,
                  x, view.top + view.height);
    append_format(labels, "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\">%s</text>\n", x,
                  view.top + view.height + 16,
                  degrees_text(lon > 180 ? lon - 360 : lon, false, lon_step < 1).c_str());
  }
  svg += "<g id=\"graticule\" stroke=\"#b8c4d0\" stroke-width=\"0.5\" stroke-dasharray=\"3 3\">\n";
  svg += lines;
  svg += "</g>\n";
  svg += "<g id=\"graticule-labels\" fill=\"#556\">\n";
  svg += labels;
  svg += "</g>\n";
}

void append_map_points(std::string& svg, const MapPicture& picture, bool titles) {
  svg += "<g id=\"points\">\n";
  for (std::size_t i = 0; i < picture.points.size(); ++i) {
    const MapPoint& p = picture.points[i];
    const std::string_view id = kind_text(p.kind).id;
    append_format(
        svg, "<use href=\"#kind-%.*s\" class=\"kind-%.*s\" x=\"%.2f\" y=\"%.2f\" data-i=\"%zu\"",
        static_cast<int>(id.size()), id.data(), static_cast<int>(id.size()), id.data(),
        point_x(picture.view, p), point_y(picture.view, p), i);
    if (!titles) {
      svg += "/>\n";
      continue;
    }
    svg += "><title>";
    append_xml_text(svg, p.title);
    svg += "</title></use>\n";
  }
  svg += "</g>\n";
}

void append_map_labels(std::string& svg, const MapPicture& picture) {
  if (picture.points.size() > kMaxLabels) return;
  std::vector<LabelSpot> spots;
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < picture.points.size(); ++i) {
    const MapPoint& p = picture.points[i];
    spots.push_back({point_x(picture.view, p), point_y(picture.view, p),
                     symbol_reach(p.kind) * picture.symbol_scale,
                     label_width(p.label, kLabelFontPx)});
    order.push_back(i);
  }
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return label_rank(picture.points[a].kind) < label_rank(picture.points[b].kind);
  });
  if (picture.centre.shown)  // the cross at the centre, labelled by none
    spots.push_back({map_x(picture.view, view_lon(picture.view, picture.centre.lon)),
                     map_y(picture.view, picture.centre.lat), kCentreReach, 0});
  const MapView& view = picture.view;
  std::vector<PlacedLabel> placed;
  place_labels(spots, order, {view.left, view.top, view.left + view.width, view.top + view.height},
               kLabelFontPx, placed);
  // A white edge round each letter keeps it legible over lines and coasts;
  // it stays within the label's pad.
  append_format(svg,
                "<g id=\"labels\" font-size=\"%g\" fill=\"#111\" stroke=\"#fff\" "
                "stroke-width=\"%g\" stroke-linejoin=\"round\" paint-order=\"stroke\">\n",
                kLabelFontPx, 2 * kLabelPad);
  for (const PlacedLabel& label : placed) {
    append_format(svg, "<text x=\"%.2f\" y=\"%.2f\">", label.x, label.y);
    append_xml_text(svg, picture.points[label.spot].label);
    svg += "</text>\n";
  }
  svg += "</g>\n";
}

OutlineRing ring_around(double lat, double lon, double radius_nm) {
  OutlineRing ring;
  for (int bearing = 0; bearing <= 360; bearing += 5) {
    double ring_lat = 0, ring_lon = 0;
    destination(lat, lon, bearing, radius_nm, ring_lat, ring_lon);
    if (ring_lon < lon - 180) ring_lon += 360;
    if (ring_lon > lon + 180) ring_lon -= 360;
    ring.push_back({ring_lon, ring_lat});
  }
  return ring;
}

void append_map_centre(std::string& svg, const MapPicture& picture) {
  const MapCentre& centre = picture.centre;
  if (!centre.shown) return;
  const MapView& view = picture.view;
  svg += "<g id=\"near\" fill=\"none\" stroke=\"#c0392b\" stroke-width=\"1.4\">\n";
  if (!centre.ring.empty()) {
    std::string path;
    append_ring(path, centre.ring, true, view);
    svg += "<path id=\"ring\" clip-path=\"url(#plot-clip)\" d=\"";
    svg += path;
    svg += "\"/>\n";
  }
  const double x = map_x(view, view_lon(view, centre.lon)), y = map_y(view, centre.lat);
  append_format(svg, "<path id=\"centre\" d=\"M%.2f %.2fh%gM%.2f %.2fv%g\"/>\n", x - kCentreReach,
                y, 2 * kCentreReach, x, y - kCentreReach, 2 * kCentreReach);
  svg += "</g>\n";
}

std::string map_svg(const MapPicture& picture) {
  const MapView& view = picture.view;
  // As wide as the heading, however narrow the plot.
  const double page_width =
      std::max(view.left + view.width + kLegendGap + kLegendWidth,
               view.left + label_width(picture.title, kHeadingFontPx) + kLegendGap);
  const double page_height =
      std::max(view.top + view.height + 32, view.top + legend_height(picture));
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  append_format(svg,
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" "
                "viewBox=\"0 0 %.0f %.0f\" font-family=\"sans-serif\" font-size=\"11\">\n",
                std::ceil(page_width), std::ceil(page_height), std::ceil(page_width),
                std::ceil(page_height));
  svg += "<title>";
  append_xml_text(svg, picture.title);
  svg += "</title>\n<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
  append_map_defs(svg, picture);
  append_map_plot(svg, picture);
  append_map_outline(svg, picture);
  append_map_graticule(svg, picture);
  append_map_centre(svg, picture);
  append_map_points(svg, picture, true);
  append_map_labels(svg, picture);
  append_legend(svg, picture);
  append_format(svg, "<text id=\"heading\" x=\"%.1f\" y=\"26\" font-size=\"%g\">", view.left,
                kHeadingFontPx);
  append_xml_text(svg, picture.title);
  svg += "</text>\n</svg>\n";
  return svg;
}

}  // namespace navtool
