// Text from records and file names made safe inside JSON strings and XML.
// Names need not be UTF-8: JSON keeps every well-formed UTF-8 sequence and
// gives U+FFFD for any other byte above 0x7F; XML, which allows no control
// characters, gets the five markup characters as entities and any byte
// outside printable ASCII as '?'. And the numbers of the SVG and HTML
// markup, appended as printf formats them.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

namespace navtool {

// Appends text as a JSON string, quotes included.
void append_json_string(std::string& out, std::string_view text);

// Appends text escaped for XML content and attribute values.
void append_xml_text(std::string& out, std::string_view text);

// Appends the text printf makes of format and args, its first 511 bytes at
// most (an element's numbers and short words).
template <typename... Args>
void append_format(std::string& out, const char* format, Args... args) {
  char text[512];
  const int n = std::snprintf(text, sizeof text, format, args...);
  out.append(text, static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(sizeof text) - 1)));
}

}  // namespace navtool
