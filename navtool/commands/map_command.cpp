// map: the selected records drawn as SVG (map_svg.h), as a page to explore
// in a browser (html_map.h) or as PNG or PDF (map_render.h), in the format
// -f names or the output's name ends in (map_formats.h), over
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
#include "navtool/formats/json_records.h"
#include "navtool/formats/map_formats.h"
#include "navtool/formats/map_outline.h"
#include "navtool/formats/record_texts.h"
#include "navtool/geo/data_files.h"
#include "navtool/run/output_files.h"
#include "navtool/run/tool_exit.h"

namespace navtool {
namespace {

struct MapOptions {
  std::string out_name;      // the map to write; "-" for standard output
  std::string format_name;   // -f: a name of kMapFormats; "" for the one out_name ends in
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

std::string comma_list(const std::vector<std::string>& items) {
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
  if (!filter.idents.empty()) append_part(text, "ident " + comma_list(filter.idents));
  if (!filter.types.empty()) append_part(text, "type " + comma_list(filter.types));
  if (!filter.states.empty()) append_part(text, "state " + comma_list(filter.states));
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

// Every ending of a map's name that chooses a format, in the table's order.
std::vector<std::string> map_endings() {
  std::vector<std::string> endings;
  for (const MapFormat& format : kMapFormats)
    for (const std::string_view ending : format.endings)
      if (!ending.empty()) endings.emplace_back(ending);
  return endings;
}

// The format -f names, or the one the output's name ends in (SVG for
// standard output); a name that ends in none is refused with the list.
const MapFormat& map_format_of(const MapOptions& options) {
  if (!options.format_name.empty()) {
    const MapFormat* named = map_format_named(options.format_name);
    if (named == nullptr) fail("map: -f " + options.format_name + ": no such format");
    return *named;
  }
  if (options.out_name == "-") return kMapFormats[0];
  const MapFormat* format = map_format_of_name(options.out_name);
  if (format == nullptr)
    fail("map: " + options.out_name + ": a map's name ends in " + words_text(map_endings()) +
         " (or -f names its format)");
  return *format;
}

// "The formats ...": a line for each format with the endings that choose it.
std::string map_formats_help() {
  std::string help =
      "The formats, chosen by the ending of the output's name in any case, or by -f\n"
      "(SVG for - without it):\n";
  for (const MapFormat& format : kMapFormats) {
    std::string line = "  " + std::string(format.name);
    for (const std::string_view ending : format.endings)
      if (!ending.empty()) line += " " + std::string(ending);
    line.resize(std::max<std::size_t>(line.size() + 1, 20), ' ');
    help += line + std::string(format.help) + "\n";
  }
  return help;
}

int map_files(const std::vector<std::string>& data_names, const MapOptions& options,
              Selection& selection) {
  const MapFormat& format = map_format_of(options);
  const bool page = format.page;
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
  const std::string problem = format.write(picture, records_json, open_output(options.out_name));
  if (!problem.empty()) fail("map: " + shown_output_name(options.out_name) + ": " + problem);
  const int status = finish(kExitOk);
  warn(counted(picture.points.size(), "record") + " drawn in " +
       shown_output_name(options.out_name));
  return status;
}

}  // namespace

void declare_map(CLI::App& command) {
  command.add_option("FILE", map_line.files, "Data files")->required();
  command
      .add_option("-o,--output", map_line.options.out_name,
                  "The map to write, in the format its name ends in (" + words_text(map_endings()) +
                      "); - for standard output")
      ->required();
  std::vector<std::string> names;
  for (const MapFormat& format : kMapFormats) names.emplace_back(format.name);
  takes_word(command.add_option("-f,--format", map_line.options.format_name,
                                "The format whatever the output's name: " + words_text(names)),
             names);
  command.add_option("--outline", map_line.options.outline_name,
                     "GeoJSON of outlines to draw beneath");
  command.add_flag("--no-outline", map_line.options.no_outline, "Draw no outline beneath");
  add_filter_options(command, map_line.filters);
  add_halves_option(command, map_line.filters);
  command.footer(
      std::string("Draws the records as the chart symbols of their kinds (airport, VOR, VOR-DME,\n"
                  "VORTAC, NDB, DME, TACAN) with a legend that counts them, a graticule, a title\n"
                  "that says what was selected and, when few enough, labels such as SEA 116.8\n"
                  "clear of each other and of the symbols; --near draws its ring. The view is\n"
                  "the box of the positions with a margin (-180 to 180 for data all round the\n"
                  "globe), or the --box. Beneath are the countries and US states that navtool\n"
                  "ships, or the polygons and lines of the GeoJSON file --outline names;\n"
                  "--no-outline draws none. The page (html) is one file to open in a browser,\n"
                  "with nothing to fetch: drag or the arrow keys to pan, the wheel or + and - to\n"
                  "zoom, labels as it zooms in, a tooltip on hover, the view in the address as\n"
                  "#ZOOM/LAT/LON, a click for a record's fields, a search by ident or name, and\n"
                  "the kinds shown or hidden. Standard error gets the number of records drawn.\n") +
      kHalvesHelp + map_formats_help() + kFilterHelp);
}

int run_map() {
  require_one_stdin("map", map_line.files);
  if (map_line.options.no_outline && !map_line.options.outline_name.empty())
    fail("map: --outline and --no-outline: give one");
  Selection selection = selection_of("map", map_line.filters);
  return map_files(map_line.files, map_line.options, selection);
}

}  // namespace navtool
