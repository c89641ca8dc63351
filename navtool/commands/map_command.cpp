// map: the selected records drawn as SVG (map_svg.h) or, for an output
// name ending .html, as a page to explore in a browser (html_map.h), over
// the outlines of --outline, or of the outline.geojson that navtool ships
// (geo/data_files.h) unless --no-outline. The view is the --box, or the box
// of the positions (map_view.h).
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "navtool/commands/commands.h"
#include "navtool/formats/html_map.h"
#include "navtool/formats/json_records.h"
#include "navtool/formats/map_outline.h"
#include "navtool/formats/map_svg.h"
#include "navtool/formats/record_texts.h"
#include "navtool/geo/data_files.h"
#include "navtool/run/output_files.h"
#include "navtool/run/tool_exit.h"

namespace navtool {
namespace {

bool on_globe(double lat, double lon) {
  return std::fabs(lat) <= 90 && std::fabs(lon) <= 180;  // false for NaN too
}

// Adds the record to the picture (and its object to records_json for a
// page), or only counts it when its position is off the globe.
void add_point(MapPicture& picture, const NavaidRecord& rec, RecordTexts& texts, bool page,
               std::string& records_json) {
  record_texts(rec, nullptr, texts);
  MapPoint p;
  p.lat = std::strtod(std::string(text_of(texts, Field::lat)).c_str(), nullptr);
  p.lon = std::strtod(std::string(text_of(texts, Field::lon)).c_str(), nullptr);
  if (!on_globe(p.lat, p.lon)) return;
  p.kind = texts.kind;
  const std::string_view ident = text_of(texts, Field::ident), freq = text_of(texts, Field::freq);
  p.title.append(ident)
      .append(" ")
      .append(text_of(texts, Field::type))
      .append(" ")
      .append(text_of(texts, Field::name));
  p.label.append(ident);
  if (freq != "0") p.label.append(" ").append(freq);
  ++picture.kinds[static_cast<std::size_t>(p.kind)];
  // As stats counts them: a record of two types once for each.
  for (std::size_t i = 0; i < record_field::kFacilityTypeWidth; ++i) {
    const char code = static_cast<char>(rec.bytes[record_field::kFacilityType + i]);
    if (i == 0 || code != ' ') ++picture.codes[code];
  }
  if (page) {
    records_json += picture.points.empty() ? "[\n" : ",\n";
    append_record_object(records_json, texts);
  }
  picture.points.push_back(std::move(p));
}

std::string title_text(const std::vector<std::string>& names, std::uint64_t records,
                       std::size_t drawn, const RecordFilter& filter) {
  std::string title = shown_names(names);
  char text[200];
  std::snprintf(text, sizeof text, ": %llu record%s, %zu drawn",
                static_cast<unsigned long long>(records), records == 1 ? "" : "s", drawn);
  title += text;
  if (filter.has_box) {
    std::snprintf(text, sizeof text, " (box lat %g to %g, lon %g to %g)", filter.south,
                  filter.north, filter.west, filter.east);
    title += text;
  }
  return title;
}

}  // namespace

int map_command(const std::vector<std::string>& data_names, const MapOptions& options,
                Selection& selection) {
  const bool page = options.out_name.ends_with(".html") || options.out_name.ends_with(".htm");
  std::string outline_name = options.outline_name;
  if (outline_name.empty() && !options.no_outline) {
    std::string error;
    outline_name = data_file_path("", outline_file_name, error);
    if (outline_name.empty()) fail("map: " + error + " (--no-outline draws none)");
  }
  std::vector<OutlineShape> outline;
  if (!outline_name.empty()) read_outline(outline_name, outline);

  MapPicture picture;
  RecordTexts texts;
  std::string records_json;
  const SelectionCounts counts =
      for_each_selected(data_names, selection, [&](const NavaidRecord& rec, const NearFields&) {
        add_point(picture, rec, texts, page, records_json);
      });
  records_json += picture.points.empty() ? "[]" : "\n]";
  if (!outline_name.empty()) picture.outline = &outline;
  const RecordFilter& filter = selection.filter;
  if (filter.has_box) {
    picture.view = box_view(filter.south, filter.north, filter.west, filter.east);
  } else {
    std::vector<double> lats, lons;
    for (const MapPoint& p : picture.points) {
      lats.push_back(p.lat);
      lons.push_back(p.lon);
    }
    picture.view = fitted_view(lats, lons);
  }
  place_picture(picture);
  picture.title = title_text(data_names, counts.records, picture.points.size(), filter);
  const std::string text = page ? map_html(picture, records_json) : map_svg(picture);
  std::fwrite(text.data(), 1, text.size(), open_output(options.out_name));  // checked as committed
  return finish(kExitOk);
}

}  // namespace navtool
