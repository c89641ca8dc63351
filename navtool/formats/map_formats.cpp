#include "navtool/formats/map_formats.h"

#include <algorithm>
#include <cctype>

#include "navtool/formats/html_map.h"
#include "navtool/formats/map_render.h"

namespace navtool {
namespace {

// The SVG and the page are text: written whole; errors show at the commit.
std::string write_text(const std::string& text, std::FILE* out) {
  std::fwrite(text.data(), 1, text.size(), out);
  return "";
}

std::string write_svg(const MapPicture& picture, std::string_view, std::FILE* out) {
  return write_text(map_svg(picture), out);
}

std::string write_page(const MapPicture& picture, std::string_view records_json, std::FILE* out) {
  return write_text(map_html(picture, records_json), out);
}

std::string write_png(const MapPicture& picture, std::string_view, std::FILE* out) {
  return write_svg_as_png(map_svg(picture), out);
}

std::string write_pdf(const MapPicture& picture, std::string_view, std::FILE* out) {
  return write_svg_as_pdf(map_svg(picture), picture.title, out);
}

constexpr MapFormat kFormats[] = {
    {"svg", {".svg", ""}, "the SVG map, for a browser or a drawing program", false, write_svg},
    {"html", {".html", ".htm"}, "one page to explore the map in a browser", true, write_page},
    {"png", {".png", ""}, "the SVG map as a picture of its size in pixels", false, write_png},
    {"pdf", {".pdf", ""}, "the SVG map as a PDF page, its text as text", false, write_pdf},
};

bool ends_with_folded(std::string_view name, std::string_view ending) {
  return !ending.empty() && name.size() >= ending.size() &&
         std::equal(
             ending.begin(), ending.end(), name.end() - static_cast<long>(ending.size()),
             [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

}  // namespace

const std::span<const MapFormat> kMapFormats = kFormats;

const MapFormat* map_format_named(std::string_view name) {
  for (const MapFormat& format : kMapFormats)
    if (format.name == name) return &format;
  return nullptr;
}

const MapFormat* map_format_of_name(std::string_view file_name) {
  for (const MapFormat& format : kMapFormats)
    for (const std::string_view ending : format.endings)
      if (ends_with_folded(file_name, ending)) return &format;
  return nullptr;
}

}  // namespace navtool
