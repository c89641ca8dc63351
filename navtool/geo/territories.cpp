#include "navtool/geo/territories.h"

namespace navtool {
namespace {

struct Territory {
  std::string_view code;
  std::string_view country;
};

// From ISO 3166-2: the subdivisions of a country that are countries of
// their own in ISO 3166-1.
constexpr Territory kTerritories[] = {
    {"AS", "US"}, {"GU", "US"}, {"MP", "US"}, {"PR", "US"}, {"UM", "US"}, {"VI", "US"},
    {"BL", "FR"}, {"GF", "FR"}, {"GP", "FR"}, {"MF", "FR"}, {"MQ", "FR"}, {"NC", "FR"},
    {"PF", "FR"}, {"PM", "FR"}, {"RE", "FR"}, {"TF", "FR"}, {"WF", "FR"}, {"YT", "FR"},
    {"AW", "NL"}, {"BQ", "NL"}, {"CW", "NL"}, {"SX", "NL"}, {"HK", "CN"}, {"MO", "CN"},
    {"SJ", "NO"}, {"AX", "FI"},
};

}  // namespace

std::string_view country_of_territory(std::string_view code) {
  for (const Territory& t : kTerritories)
    if (t.code == code) return t.country;
  return "";
}

}  // namespace navtool
