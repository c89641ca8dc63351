// The country codes an import can be asked for: the 249 that ISO 3166-1
// assigns, and XK, which Kosovo goes by in the outlines and the lists
// (a code the standard leaves to its users). A code is two capitals.
#pragma once

#include <string_view>

namespace navtool {

// True when code is one of them.
bool known_country_code(std::string_view code);

// For a code people often take for a country's, the country and its code
// ("UK": the United Kingdom, GB); both "" for any other.
struct MeantCountry {
  std::string_view name;
  std::string_view code;
};
MeantCountry country_meant_by(std::string_view code);

}  // namespace navtool
