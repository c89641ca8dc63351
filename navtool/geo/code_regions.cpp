#include "navtool/geo/code_regions.h"

#include <algorithm>

#include "navtool/geo/icao_nationality.h"

namespace navtool {
namespace {

// The other letter pairs the FAA gives a state's fields once its postal
// code's numbers run out ("XS12" and "TE12" are in Texas), sorted. A pair
// given to more than one state (WN) is left out.
struct OtherLetters {
  std::string_view letters, state;
};
constexpr OtherLetters kFaaOtherLetters[] = {
    {"AA", "AK"}, {"CD", "CO"}, {"CL", "CA"}, {"CN", "CA"}, {"FA", "FL"}, {"FD", "FL"},
    {"GE", "GA"}, {"II", "IN"}, {"IS", "IL"}, {"LL", "IL"}, {"LS", "LA"}, {"MU", "MO"},
    {"MY", "MN"}, {"NA", "ND"}, {"NK", "NY"}, {"NR", "NC"}, {"OA", "OH"}, {"OG", "OR"},
    {"OI", "OH"}, {"OL", "OK"}, {"PN", "PA"}, {"PS", "PA"}, {"SN", "KS"}, {"TA", "TX"},
    {"TE", "TX"}, {"TS", "TX"}, {"TT", "TX"}, {"VG", "VA"}, {"WS", "WI"}, {"WT", "WA"},
    {"XA", "TX"}, {"XS", "TX"},
};

// The state a US pair of letters names: its own, or the one it is given to.
std::string_view us_state_of(std::string_view letters) {
  const auto at =
      std::lower_bound(std::begin(kFaaOtherLetters), std::end(kFaaOtherLetters), letters,
                       [](const OtherLetters& o, std::string_view l) { return o.letters < l; });
  return at != std::end(kFaaOtherLetters) && at->letters == letters ? at->state : letters;
}

bool letter(char c) { return c >= 'A' && c <= 'Z'; }
bool digit(char c) { return c >= '0' && c <= '9'; }

// The two letters of code that name a state of country, "" when code has
// none in the shapes that carry it there.
std::string_view state_letters(const RegionCode& place, std::string_view code) {
  const bool us = place.country[0] == 'U' && place.country[1] == 'S';
  const bool br = place.country[0] == 'B' && place.country[1] == 'R';
  if (us && code.size() == 4) {
    if (letter(code[0]) && letter(code[1]) && digit(code[2]) && digit(code[3]))
      return us_state_of(code.substr(0, 2));
    if (digit(code[0]) && letter(code[1]) && letter(code[2]) && digit(code[3]))
      return us_state_of(code.substr(1, 2));
    if (digit(code[0]) && digit(code[1]) && letter(code[2]) && letter(code[3]))
      return us_state_of(code.substr(2, 2));
  }
  if (br && code.size() == 6 && letter(code[0]) && letter(code[1]) &&
      std::all_of(code.begin() + 2, code.end(), digit))
    return code.substr(0, 2);
  return "";
}

}  // namespace

RegionCode region_by_nationality(double lat_deg, double lon_deg, const RegionCode& place,
                                 std::string_view icao) {
  const std::string_view countries = icao_nationality(icao);
  // The codes of countries stand three apart ("IT SM VA").
  for (std::size_t i = 0; i < countries.size(); i += 3)
    if (countries[i] == place.country[0] && countries[i + 1] == place.country[1]) return place;
  RegionCode best = place;
  double best_nm = code_limit_nm;
  for (std::size_t i = 0; i < countries.size(); i += 3) {
    double nm = 0;
    const RegionCode near =
        region_within(lat_deg, lon_deg, countries.substr(i, 2), "", best_nm, nm);
    if (near.country[0] != '\0' && nm < best_nm) best = near, best_nm = nm;
  }
  return best;
}

std::array<char, 4> subdivision_by_letters(double lat_deg, double lon_deg, const RegionCode& place,
                                           std::string_view local) {
  const std::string_view letters = state_letters(place, local);
  if (letters.empty() || (letters[0] == place.subdivision[0] &&
                          letters[1] == place.subdivision[1] && place.subdivision[2] == '\0'))
    return place.subdivision;
  const std::string_view country(place.country.data(), 2);
  if (!region_is_subdivision(country, letters)) return place.subdivision;
  double nm = 0;
  const double limit_nm = country == "BR" ? register_limit_nm : code_limit_nm;
  const RegionCode near = region_within(lat_deg, lon_deg, country, letters, limit_nm, nm);
  return near.country[0] != '\0' ? near.subdivision : place.subdivision;
}

}  // namespace navtool
