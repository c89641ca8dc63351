#include "navtool/geo/subdivided_countries.h"

namespace navtool {

std::string subdivided_countries_text(std::size_t width, std::string_view indent) {
  std::string text, line(indent);
  for (const std::string_view code : kSubdividedCountries) {
    if (line.size() > indent.size() && line.size() + 1 + code.size() > width) {
      text += line + "\n";
      line = indent;
    }
    if (line.size() > indent.size()) line += ' ';
    line += code;
  }
  return text + line;
}

}  // namespace navtool
