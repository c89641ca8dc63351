#include "navtool/formats/html_map.h"

#include "navtool/formats/map_symbols.h"
#include "navtool/formats/markup_text.h"

namespace navtool {

// The page's script, from html_map.js (the build makes it a string).
extern const char* const kMapScript;

namespace {

constexpr const char* kStyle = R"(
html, body { margin: 0; height: 100%; font: 13px sans-serif; color: #222; }
body { display: flex; flex-direction: column; }
header { display: flex; flex-wrap: wrap; gap: 6px 16px; align-items: center; padding: 6px 10px;
         border-bottom: 1px solid #ccd; }
header h1 { font-size: 15px; margin: 0; font-weight: normal; }
#main { flex: 1; display: flex; min-height: 0; }
#map { flex: 1; min-width: 0; background: #fff; position: relative; }
#map > svg { width: 100%; height: 100%; display: block; cursor: grab; touch-action: none; user-select: none; }
#map > svg:focus { outline: none; }
#dots { position: absolute; left: 0; top: 0; pointer-events: none; }
#tip { position: absolute; pointer-events: none; background: #fffffb; border: 1px solid #99a;
       border-radius: 3px; padding: 3px 6px; box-shadow: 0 1px 3px rgba(0,0,0,0.25); white-space: nowrap; }
#tip b { margin-right: 6px; }
#map > svg.dragging { cursor: grabbing; }
aside { width: 250px; overflow: auto; border-left: 1px solid #ccd; padding: 4px 10px; }
aside h2 { font-size: 13px; margin: 10px 0 4px; }
aside ul { list-style: none; margin: 0; padding: 0; }
aside li { margin: 2px 0; }
aside li svg { vertical-align: middle; }
#record { margin: 0; display: grid; grid-template-columns: auto 1fr; gap: 2px 8px; }
#record dt { color: #667; }
#record dd { margin: 0; }
#outline path, #near path, #graticule line, #plot { vector-effect: non-scaling-stroke; }
#picked { fill: none; stroke: #e0201b; stroke-width: 2; vector-effect: non-scaling-stroke; pointer-events: none; }
)";

void append_kind_legend(std::string& html, const MapPicture& picture) {
  html += "<h2>Kind</h2>\n<ul id=\"kinds\">\n";
  for (std::size_t k = 0; k < kFacilityKinds; ++k) {
    if (picture.kinds[k] == 0) continue;
    const FacilityKindText& text = kind_text(static_cast<FacilityKind>(k));
    append_format(html,
                  "<li><label><input type=\"checkbox\" checked data-kind=\"%s\"> "
                  "<svg width=\"18\" height=\"18\" viewBox=\"-9 -9 18 18\"><use href=\"#kind-%s\" "
                  "transform=\"scale(%.3f)\"/></svg> "
                  "%s <span class=\"count\">%llu</span></label></li>\n",
                  text.id.data(), text.id.data(), 1 / picture.symbol_scale, text.label.data(),
                  static_cast<unsigned long long>(picture.kinds[k]));
  }
  html += "</ul>\n<h2>Facility code</h2>\n<ul id=\"codes\">\n";
  for (const auto& [code, n] : picture.codes) {
    html += "<li>";
    append_xml_text(html, std::string(1, code));
    append_format(html, " <span class=\"count\">%llu</span></li>\n",
                  static_cast<unsigned long long>(n));
  }
  html += "</ul>\n";
}

}  // namespace

std::string map_html(const MapPicture& picture, std::string_view records_json) {
  const MapView& view = picture.view;
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
  append_xml_text(html, picture.title);
  html += "</title>\n<style>";
  html += kStyle;
  html += "</style>\n</head>\n<body>\n<header><h1 id=\"heading\">";
  append_xml_text(html, picture.title);
  html +=
      "</h1>\n<form id=\"search\"><input id=\"query\" type=\"search\" placeholder=\"Ident or "
      "name\" "
      "aria-label=\"Ident or name\"> <button type=\"submit\">Find</button> <span "
      "id=\"found\"></span></form>\n"
      "<span><button type=\"button\" id=\"zoom-in\" title=\"Zoom in\">+</button> "
      "<button type=\"button\" id=\"zoom-out\" title=\"Zoom out\">\u2212</button> "
      "<button type=\"button\" id=\"zoom-all\" title=\"The whole map\">All</button></span>\n"
      "<span id=\"position\"></span></header>\n<div id=\"main\">\n<div id=\"map\">\n";
  append_format(html,
                "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"%.2f %.2f %.2f %.2f\" "
                "font-family=\"sans-serif\" font-size=\"11\" data-view=\"%.9g %.9g %.9g %.9g\" "
                "data-symbol-scale=\"%.2f\" data-reach=\"",
                view.left, view.top, view.width, view.height, view.south, view.north, view.west,
                view.east, picture.symbol_scale);
  for (std::size_t k = 0; k < kFacilityKinds; ++k) {
    const auto kind = static_cast<FacilityKind>(k);
    append_format(html, "%s%s %g", k == 0 ? "" : " ", kind_text(kind).id.data(),
                  symbol_reach(kind));
  }
  html += "\" tabindex=\"0\" aria-label=\"Map: + and - zoom, the arrow keys pan\">\n";
  append_map_defs(html, picture);
  append_map_plot(html, picture);
  append_map_outline(html, picture);
  // Drawn by the script for the part of the plot shown.
  html +=
      "<g id=\"graticule\" stroke=\"#b8c4d0\" stroke-width=\"0.6\" "
      "stroke-dasharray=\"3 3\"></g>\n";
  append_map_centre(html, picture);
  html +=
      "<circle id=\"picked\" r=\"9\" cx=\"0\" cy=\"0\" visibility=\"hidden\"/>\n</svg>\n"
      "<canvas id=\"dots\"></canvas>\n<div id=\"tip\" hidden></div>\n</div>\n<aside>\n";
  append_kind_legend(html, picture);
  html +=
      "<h2>Record</h2>\n<dl id=\"record\"><dd>Click a point or find "
      "one.</dd></dl>\n</aside>\n</div>\n"
      "<script type=\"application/json\" id=\"records\">";
  // "</script>" in a name must not end the element: '<' stands only in
  // strings, where \u003c is the same character.
  for (char c : records_json) {
    if (c == '<')
      html += "\\u003c";
    else
      html += c;
  }
  // The points where the SVG map has them, each with its kind and its
  // frequency as the labels show it: a browser draws thousands of them on
  // a canvas far faster than as SVG elements.
  html += "</script>\n<script type=\"application/json\" id=\"points\">[";
  for (std::size_t i = 0; i < picture.points.size(); ++i) {
    const MapPoint& p = picture.points[i];
    append_format(html, "%s[%.2f,%.2f,\"%s\",\"%s\"]", i == 0 ? "\n" : ",\n", point_x(view, p),
                  point_y(view, p), kind_text(p.kind).id.data(), p.freq.c_str());
  }
  html += "\n]</script>\n<script>\n";
  html += kMapScript;
  html += "</script>\n</body>\n</html>\n";
  return html;
}

}  // namespace navtool
