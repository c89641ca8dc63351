// The SVG map drawn as a picture in the process, by Debian's librsvg
// (which reads the SVG) and cairo (which draws it): a PNG of the SVG's size
// in pixels, or a PDF page of that size at 96 pixels to the inch, the text
// in it as text. The bytes go to an output stream as cairo makes them.
// librsvg, and cairo with it, is opened the first time a map is drawn so
// (platform/shared_library.h): the runs that draw none never load them.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace navtool {

// Draws the SVG document svg as a PNG into out. "" when drawn, else what
// went wrong; an error writing to out shows when the output is committed.
std::string write_svg_as_png(std::string_view svg, std::FILE* out);

// As write_svg_as_png, as a PDF of one page whose title is title.
std::string write_svg_as_pdf(std::string_view svg, std::string_view title, std::FILE* out);

}  // namespace navtool
