// Text from records and file names made safe inside JSON strings and XML.
// Names need not be UTF-8: JSON keeps every well-formed UTF-8 sequence and
// gives U+FFFD for any other byte above 0x7F; XML, which allows no control
// characters, gets the five markup characters as entities and any byte
// outside printable ASCII as '?'.
#pragma once

#include <string>
#include <string_view>

namespace navtool {

// Appends text as a JSON string, quotes included.
void append_json_string(std::string& out, std::string_view text);

// Appends text escaped for XML content and attribute values.
void append_xml_text(std::string& out, std::string_view text);

}  // namespace navtool
