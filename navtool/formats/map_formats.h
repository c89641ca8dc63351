// The formats map writes, the rows of one table, kMapFormats: the names -f
// takes, the endings of an output's name that choose each (in any case),
// the help and the writing all read it.
#pragma once

#include <array>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "navtool/formats/map_svg.h"

namespace navtool {

struct MapFormat {
  std::string_view name;  // as -f takes it: "svg"
  // The endings of a name in this format: ".html", ".htm"; "" for none.
  std::array<std::string_view, 2> endings;
  std::string_view help;  // what it is, for the help
  bool page;              // it carries the records' fields (map_html)
  // Writes the placed picture to out; records_json as map_html takes it
  // (for a page only). "" when written, else what went wrong.
  std::string (*write)(const MapPicture& picture, std::string_view records_json, std::FILE* out);
};

// Every format, SVG (the one of standard output) first.
extern const std::span<const MapFormat> kMapFormats;

// The format named name; nullptr for none.
const MapFormat* map_format_named(std::string_view name);

// The format whose ending file_name has, in any case (".PNG" as ".png");
// nullptr for none.
const MapFormat* map_format_of_name(std::string_view file_name);

}  // namespace navtool
