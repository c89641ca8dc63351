#include "navtool/access/record_filter.h"

#include <charconv>
#include <cmath>

#include "navtool/access/glob_match.h"
#include "navtool/access/record_position.h"
#include "navtool/access/typed_position.h"
#include "records/packed_real.h"
#include "records/record_text.h"
#include "records/upper_case.h"

namespace navtool {
namespace {

namespace rf = record_field;

// Positions are worked out from degrees and minutes, which can land a
// hair's breadth off the decimal the CSV shows; a box takes in what lies
// within a ten-millionth of a degree (a centimetre) of its edges.
constexpr double kEdge = 1e-7;

bool parse_decimal(std::string_view text, double& value) {
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
  const char* end = text.data() + text.size();
  const auto [next, err] = std::from_chars(text.data(), end, value);
  return !text.empty() && err == std::errc() && next == end && std::isfinite(value);
}

std::string_view trimmed_chars(const NavaidRecord& rec, std::size_t offset, std::size_t width) {
  std::string_view text = record_chars(rec, offset, width);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The comma-separated items of text; false when one is empty.
bool split_list(std::string_view text, std::vector<std::string>& items) {
  items.clear();
  while (true) {
    const std::size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    if (item.empty()) return false;
    items.emplace_back(item);
    if (comma == std::string_view::npos) return true;
    text.remove_prefix(comma + 1);
  }
}

bool any_matches(const std::vector<std::string>& patterns, std::string_view text) {
  for (const std::string& pattern : patterns)
    if (glob_match(pattern, text)) return true;
  return false;
}

// True when the record's type (trimmed) meets item: a code it holds, the
// type itself, or a pattern of it.
bool type_meets(std::string_view item, std::string_view type) {
  if (is_glob(item)) return glob_match(item, type);
  if (item.size() == 1) return type.find(item[0]) != std::string_view::npos;
  return item == type;
}

bool any_type_meets(const std::vector<std::string>& items, std::string_view type) {
  for (const std::string& item : items)
    if (type_meets(item, type)) return true;
  return false;
}

}  // namespace

bool filter_is_empty(const RecordFilter& filter) {
  return filter.idents.empty() && filter.types.empty() && filter.states.empty() &&
         filter.name.empty() && !filter.has_freq && !filter.has_box;
}

const char* parse_ident_filter(std::string_view text, RecordFilter& filter) {
  std::vector<std::string> items;
  if (!split_list(text, items)) return "expected idents separated by commas, as in ORD,BOS,DCA";
  filter.idents.insert(filter.idents.end(), items.begin(), items.end());
  return nullptr;
}

const char* parse_type_filter(std::string_view text, RecordFilter& filter) {
  std::vector<std::string> items;
  if (!split_list(text, items)) return "expected facility types separated by commas, as in V,VD,N";
  for (std::string& item : items) {
    if (is_glob(item)) continue;
    if (item.size() > 2) return "a facility type has one or two letters (V: any VOR, VT: a VORTAC)";
    for (char& c : item) c = upper_case(c);
  }
  filter.types = std::move(items);
  return nullptr;
}

const char* parse_state_filter(std::string_view text, RecordFilter& filter) {
  std::vector<std::string> items;
  if (!split_list(text, items)) return "expected state codes separated by commas, as in WA,OR";
  for (std::string& item : items) {
    if (item.size() > 2) return "a state code has one or two characters";
    for (char& c : item) c = upper_case(c);
  }
  filter.states = std::move(items);
  return nullptr;
}

const char* parse_freq_filter(std::string_view text, RecordFilter& filter) {
  constexpr const char* kExpected = "expected LOW-HIGH or one frequency, as in 108.0-112.0 or 365";
  // The dash between two numbers; one at the front is a sign.
  const std::size_t dash = text.find('-', 1);
  double low = 0, high = 0;
  if (dash == std::string_view::npos) {
    if (!parse_decimal(text, low)) return kExpected;
    high = low;
  } else if (!parse_decimal(text.substr(0, dash), low) ||
             !parse_decimal(text.substr(dash + 1), high)) {
    return kExpected;
  }
  if (low > high) return "the low frequency comes first, as in 108.0-112.0";
  filter.has_freq = true;
  filter.freq_low = low;
  filter.freq_high = high;
  return nullptr;
}

const char* parse_box_filter(std::string_view text, RecordFilter& filter) {
  double value[4];
  for (int i = 0; i < 4; ++i) {
    const std::size_t comma = text.find(',');
    const bool last = i == 3;
    const std::string_view item = text.substr(0, comma);
    if ((comma == std::string_view::npos) != last ||
        !(i < 2 ? parse_latitude(item, value[i]) : parse_longitude(item, value[i])))
      return "expected LAT1,LAT2,LON1,LON2 in degrees, as in 47,48.5,-123,-121.5 or "
             "N47,N48 30,W123,W121 30";
    if (!last) text.remove_prefix(comma + 1);
  }
  if (value[0] < -90 || value[1] > 90 || value[0] > value[1])
    return "latitudes -90 to 90, the southern first";
  if (value[2] < -180 || value[2] > 180 || value[3] < -180 || value[3] > 180)
    return "longitudes -180 to 180 (the first east of the second crosses the date line)";
  // A box that is a line or a point holds no area to draw or to look in.
  if (value[0] == value[1]) return "no height: LAT1 and LAT2 are one latitude";
  if (value[2] == value[3] || (value[2] == 180 && value[3] == -180))
    return "no width: LON1 and LON2 are one meridian";
  filter.has_box = true;
  filter.south = value[0];
  filter.north = value[1];
  filter.west = value[2];
  filter.east = value[3];
  return nullptr;
}

bool longitude_within(double lon, double west, double east) {
  if (west > east) return lon >= west || lon <= east;
  // -180 and 180 are one meridian: a position on it (or within the edge of
  // it) lies at a box's edge at either.
  const auto within = [&](double l) { return west <= l && l <= east; };
  return within(lon) || within(lon + 360) || within(lon - 360);
}

bool record_type_passes(const RecordFilter& filter, const NavaidRecord& rec) {
  return filter.types.empty() ||
         any_type_meets(filter.types,
                        trimmed_chars(rec, rf::kFacilityType, rf::kFacilityTypeWidth));
}

namespace {

// The filters of the record's texts: ident, state and name. Apart from
// the numbers' tests, which most records fail first: a call of this one
// only for the records that pass those.
[[gnu::noinline]] bool record_texts_pass(const RecordFilter& filter, const NavaidRecord& rec) {
  if (!filter.idents.empty() &&
      !any_matches(filter.idents, trimmed_chars(rec, rf::kIdent, rf::kIdentWidth)))
    return false;
  if (!filter.states.empty()) {
    const CountedString<2> code = state_code_of(rec);
    std::string_view shown = code.view();
    while (!shown.empty() && shown.back() == ' ') shown.remove_suffix(1);
    bool found = false;
    for (const std::string& state : filter.states) found = found || state == shown;
    if (!found) return false;
  }
  if (!filter.name.empty()) {
    const std::string_view name = trimmed_chars(rec, rf::kName, rf::kNameWidth);
    const std::size_t comma = name.rfind(',');
    if (!glob_match(filter.name, name) &&
        (comma == std::string_view::npos || !glob_match(filter.name, name.substr(0, comma))))
      return false;
  }
  return true;
}

}  // namespace

bool record_passes_but_type(const RecordFilter& filter, const NavaidRecord& rec) {
  if (filter.has_freq) {
    // A stored real has a float's mantissa: the float nearest a bound is
    // what load stores for that frequency.
    const double freq = packed_real_value(record_real(rec, rf::kFrequency));
    if (!(static_cast<float>(filter.freq_low) <= freq &&
          freq <= static_cast<float>(filter.freq_high)))
      return false;
  }
  if (filter.has_box && !position_within(filter, record_lat_degrees(rec), record_lon_degrees(rec)))
    return false;
  if (filter.idents.empty() && filter.states.empty() && filter.name.empty()) return true;
  return record_texts_pass(filter, rec);
}

bool record_passes(const RecordFilter& filter, const NavaidRecord& rec) {
  return record_type_passes(filter, rec) && record_passes_but_type(filter, rec);
}

bool position_within(const RecordFilter& filter, double lat, double lon) {
  if (!filter.has_box) return true;
  return filter.south - kEdge <= lat && lat <= filter.north + kEdge &&
         longitude_within(lon, filter.west - kEdge, filter.east + kEdge);
}

}  // namespace navtool
