// map: the selected records drawn as SVG (map_svg.h) or, for an output
// name ending .html, as a page to explore in a browser (html_map.h), over
// the outlines of --outline, or of the outline.geojson that navtool ships
// (geo/data_files.h) unless --no-outline. The view is the --box, or the box
// of the positions (map_view.h).
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "navtool/access/facility_codes.h"
#include "navtool/access/record_position.h"
#include "navtool/commands/command_line.h"
#include "navtool/commands/commands.h"
#include "navtool/commands/filter_options.h"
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

struct MapOptions {
  std::string out_name;  // the SVG (or, ending .html, the page) to write; "-" for standard output
  std::string outline_name;  // a GeoJSON of outlines to draw beneath; "" for the one navtool ships
  bool no_outline = false;   // draw no outline
};

// The command line of map.
struct MapCommandLine {
  std::vector<std::string> files;  // the data files, drawn together
  MapOptions options;
  FilterTexts filters;
};

MapCommandLine map_line;

// Adds the record to the picture (and its object to records_json for a
// page, with its distance and bearings when near is not nullptr), or only
// counts it when its position is none a data file holds (record_position.h).
void add_point(MapPicture& picture, const NavaidRecord& rec, const NearFields* near,
               RecordTexts& texts, bool page, std::string& records_json) {
  if (!record_position_sound(rec)) return;
  record_texts(rec, near, texts);
  MapPoint p;
  p.lat = record_lat_degrees(rec);
  p.lon = record_lon_degrees(rec);
  p.kind = texts.kind;
  const std::string_view ident = text_of(texts, Field::ident);
  p.title.append(ident)
      .append(" ")
      .append(text_of(texts, Field::type))
      .append(" ")
      .append(text_of(texts, Field::name));
  append_frequency(p.freq, texts);
  p.label.append(ident);
  if (!p.freq.empty()) p.label.append(" ").append(p.freq);
  ++picture.kinds[static_cast<std::size_t>(p.kind)];
  count_facility_codes(rec, picture.codes);
  if (page) {
    records_json += picture.points.empty() ? "[\n" : ",\n";
    append_record_object(records_json, texts);
  }
  picture.points.push_back(std::move(p));
}

// Appends "; " between the parts of what was selected.
void append_part(std::string& out, const std::string& part) {
  if (!out.empty()) out += "; ";
  out += part;
}

std::string joined(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : ",") + item;
  return text;
}

// "ident K*; type V,VD; state CO; box lat 39 to 41, lon -106 to -104;
// the 5 nearest within 40 nm of KDEN": every filter given, in the words of
// its option.
std::string selection_text(const Selection& selection) {
  const RecordFilter& filter = selection.filter;
  const NearQuery& near = selection.near;
  std::string text;
  char part[200];
  if (!filter.ident.empty()) append_part(text, "ident " + filter.ident);
  if (!filter.types.empty()) append_part(text, "type " + joined(filter.types));
  if (!filter.states.empty()) append_part(text, "state " + joined(filter.states));
  if (!filter.name.empty()) append_part(text, "name " + filter.name);
  if (filter.has_freq) {
    if (filter.freq_low == filter.freq_high)
      std::snprintf(part, sizeof part, "freq %g", filter.freq_low);
    else
      std::snprintf(part, sizeof part, "freq %g to %g", filter.freq_low, filter.freq_high);
    append_part(text, part);
  }
  if (filter.has_box) {
    std::snprintf(part, sizeof part, "box lat %g to %g, lon %g to %g", filter.south, filter.north,
                  filter.west, filter.east);
    append_part(text, part);
  }
  if (near.active) {
    std::string place = near.ident;
    if (place.empty()) {
      std::snprintf(part, sizeof part, "%g,%g", near.lat, near.lon);
      place = part;
    }
    std::string words;
    if (near.nearest > 0) {
      std::snprintf(part, sizeof part, "the %zu nearest ", near.nearest);
      words = part;
    }
    if (near.has_radius) {
      std::snprintf(part, sizeof part, "within %g nm of ", near.radius_nm);
      words += part;
    } else {
      words += near.nearest > 0 ? "to " : "nearest first from ";
    }
    append_part(text, words + place);
  }
  return text;
}

std::string title_text(const std::vector<std::string>& names, std::uint64_t records,
                       std::size_t drawn, const Selection& selection) {
  std::string title = shown_names(names);
  char text[200];
  std::snprintf(text, sizeof text, ": %llu record%s, %zu drawn",
                static_cast<unsigned long long>(records), records == 1 ? "" : "s", drawn);
  title += text;
  const std::string selected = selection_text(selection);
  if (!selected.empty()) title += " (" + selected + ")";
  return title;
}

int map_files(const std::vector<std::string>& data_names, const MapOptions& options,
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
  double farthest_nm = 0;
  const SelectionCounts counts = for_each_selected(
      data_names, selection, [&](const NavaidRecord& rec, const NearFields& near) {
        add_point(picture, rec, selection.near.active ? &near : nullptr, texts, page, records_json);
        farthest_nm = std::max(farthest_nm, near.distance_nm);
      });
  records_json += picture.points.empty() ? "[]" : "\n]";
  if (!outline_name.empty()) picture.outline = &outline;
  const NearQuery& near = selection.near;
  if (near.active) {
    // The ring of the radius; for the N nearest alone, the ring they lie in.
    MapCentre& centre = picture.centre;
    centre.shown = true;
    centre.lat = near.lat;
    centre.lon = near.lon;
    centre.radius_nm = near.has_radius ? near.radius_nm : near.nearest > 0 ? farthest_nm : 0;
    if (centre.radius_nm > 0) centre.ring = ring_around(near.lat, near.lon, centre.radius_nm);
  }
  const RecordFilter& filter = selection.filter;
  if (filter.has_box) {
    picture.view = box_view(filter.south, filter.north, filter.west, filter.east);
  } else {
    // The points and the whole ring.
    std::vector<double> lats, lons;
    for (const MapPoint& p : picture.points) {
      lats.push_back(p.lat);
      lons.push_back(p.lon);
    }
    for (const auto& [lon, lat] : picture.centre.ring) {
      lats.push_back(lat);
      lons.push_back(lon > 180 ? lon - 360 : lon < -180 ? lon + 360 : lon);
    }
    if (picture.centre.shown && lats.empty()) {
      lats.push_back(near.lat);
      lons.push_back(near.lon);
    }
    picture.view = fitted_view(lats, lons);
  }
  place_picture(picture);
  picture.title = title_text(data_names, counts.records, picture.points.size(), selection);
  const std::string text = page ? map_html(picture, records_json) : map_svg(picture);
  std::fwrite(text.data(), 1, text.size(), open_output(options.out_name));  // checked as committed
  return finish(kExitOk);
}

}  // namespace

void declare_map(CLI::App& command) {
  command.add_option("FILE", map_line.files, "Data files")->required();
  command
      .add_option("-o,--output", map_line.options.out_name,
                  "SVG file to write (an HTML page for a name ending .html), - for standard output")
      ->required();
  command.add_option("--outline", map_line.options.outline_name,
                     "GeoJSON of outlines to draw beneath");
  command.add_flag("--no-outline", map_line.options.no_outline, "Draw no outline beneath");
  add_filter_options(command, map_line.filters);
  command.footer(
      std::string("Draws the records as the chart symbols of their kinds (airport, VOR, VOR-DME,\n"
                  "VORTAC, NDB, DME, TACAN) with a legend that counts them, a graticule, a title\n"
                  "and, when few enough, labels such as SEA 116.8. The view is the box of the\n"
                  "positions with a margin (-180 to 180 for data all round the globe), or the\n"
                  "--box. Beneath are the countries and US states that navtool ships, or the\n"
                  "polygons and lines of the GeoJSON file --outline names; --no-outline draws\n"
                  "none. An output name ending .html gives one page to open in a browser, with\n"
                  "nothing to fetch: drag to pan, the wheel or + and - to zoom, a click for a\n"
                  "record's fields, a search by ident or name, and the kinds shown or hidden.\n") +
      kFilterHelp);
}

int run_map() {
  require_one_stdin("map", map_line.files);
  if (map_line.options.no_outline && !map_line.options.outline_name.empty())
    fail("map: --outline and --no-outline: give one");
  Selection selection = selection_of("map", map_line.filters);
  return map_files(map_line.files, map_line.options, selection);
}

}  // namespace navtool
