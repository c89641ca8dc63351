#include "navtool/access/typed_position.h"

#include <charconv>
#include <cmath>

#include "records/upper_case.h"

namespace navtool {
namespace {

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// A finite decimal number with no sign of its own.
bool unsigned_number(std::string_view text, double& value) {
  if (text.empty() || text[0] == '-' || text[0] == '+') return false;
  const char* end = text.data() + text.size();
  const auto [next, err] = std::from_chars(text.data(), end, value);
  return err == std::errc() && next == end && std::isfinite(value);
}

bool all_digits(std::string_view text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return !text.empty();
}

// +1 for the letter of the positive hemisphere, -1 for the other's, else 0.
int hemisphere_of(char c, char positive, char negative) {
  c = upper_case(c);
  return c == positive ? 1 : c == negative ? -1 : 0;
}

bool parse_coordinate(std::string_view text, char positive, char negative, double& degrees) {
  text = trimmed(text);
  if (text.empty()) return false;
  int hemisphere = hemisphere_of(text.front(), positive, negative);
  if (hemisphere != 0) {
    text = trimmed(text.substr(1));
  } else if ((hemisphere = hemisphere_of(text.back(), positive, negative)) != 0) {
    text = trimmed(text.substr(0, text.size() - 1));
  }
  // The degrees, then the minutes after a colon or a space.
  const std::size_t gap = text.find_first_of(": ");
  std::string_view whole = text.substr(0, gap);
  std::string_view minutes_text;
  if (gap != std::string_view::npos) {
    minutes_text = trimmed(text.substr(gap + 1));
    if (text[gap] == ' ' && !minutes_text.empty() && minutes_text[0] == ':')
      minutes_text = trimmed(minutes_text.substr(1));
  }
  bool negative_sign = false;
  if (!whole.empty() && (whole[0] == '-' || whole[0] == '+')) {
    if (hemisphere != 0) return false;  // S-47: one way of saying south at a time
    negative_sign = whole[0] == '-';
    whole.remove_prefix(1);
  }
  double value = 0;
  if (!unsigned_number(whole, value)) return false;
  if (gap != std::string_view::npos) {
    if (!all_digits(whole)) return false;  // whole degrees before minutes
    if (!minutes_text.empty() && minutes_text[0] == '-') {
      // The listing's sign on the minutes: that of the degrees, or the
      // only one when the degrees are 0.
      if (hemisphere != 0 || (!negative_sign && value != 0)) return false;
      negative_sign = true;
      minutes_text.remove_prefix(1);
    }
    double minutes = 0;
    if (!unsigned_number(minutes_text, minutes) || minutes >= 60) return false;
    value += minutes / 60;
  }
  degrees = negative_sign || hemisphere < 0 ? -value : value;
  return true;
}

bool is_hemisphere_letter(char c) {
  c = upper_case(c);
  return c == 'N' || c == 'S' || c == 'E' || c == 'W';
}

}  // namespace

bool parse_latitude(std::string_view text, double& degrees) {
  return parse_coordinate(text, 'N', 'S', degrees);
}

bool parse_longitude(std::string_view text, double& degrees) {
  return parse_coordinate(text, 'E', 'W', degrees);
}

bool parse_lat_lon(std::string_view text, double& lat, double& lon) {
  std::size_t split = text.find(',');
  std::size_t lon_from = split + 1;
  if (split == std::string_view::npos) {
    // No comma: the longitude begins at its letter (N47 26.1 W122 18.6)
    // or after the latitude's (47 26.1N 122 18.6W).
    text = trimmed(text);
    if (text.empty()) return false;
    split =
        is_hemisphere_letter(text[0]) ? text.find_first_of("EeWw", 1) : text.find_first_of("NnSs");
    if (split == std::string_view::npos) return false;
    if (!is_hemisphere_letter(text[0])) ++split;
    lon_from = split;
  }
  double lat_value = 0, lon_value = 0;
  if (!parse_latitude(text.substr(0, split), lat_value) ||
      !parse_longitude(text.substr(lon_from), lon_value))
    return false;
  lat = lat_value;
  lon = lon_value;
  return true;
}

}  // namespace navtool
