/*
 * Reads a typed distance as nautical miles. The text is split from its end: trailing letters are
 * the unit, and the rest, less the spaces before the unit, must be a number to its last character.
 * A failure returns the text to show and leaves nm as it was; null means success.
 */
#include "navtool/access/typed_distance.h"

#include <charconv>
#include <cmath>

#include "records/upper_case.h"

namespace navtool {
namespace {

struct DistanceUnit {
  std::string_view name;  // in capitals
  double nm;              // nautical miles in one
};

// Metres in the unit over the 1852 of a nautical mile: 110km becomes about 59.4.
constexpr DistanceUnit kUnits[] = {
    {"NM", 1.0},
    {"KM", 1000.0 / 1852.0},
    {"MI", 1609.344 / 1852.0},
};

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool same_word(std::string_view typed, std::string_view name) {
  if (typed.size() != name.size()) return false;
  for (std::size_t i = 0; i < typed.size(); ++i)
    if (upper_case(typed[i]) != name[i]) return false;
  return true;
}

}  // namespace

const char* parse_distance_nm(std::string_view text, double& nm) {
  constexpr const char* kExpected =
      "expected a distance, as in 60 (nautical miles), 60nm, 110km or 70mi";
  std::size_t unit_start = text.size();
  while (unit_start > 0 && is_letter(text[unit_start - 1])) --unit_start;
  const std::string_view unit_text = text.substr(unit_start);
  std::string_view number = text.substr(0, unit_start);
  while (!number.empty() && number.back() == ' ') number.remove_suffix(1);
  // from_chars takes no plus sign, so one is dropped; "+-5" keeps its plus and is refused.
  if (number.size() > 1 && number[0] == '+' && number[1] != '-') number.remove_prefix(1);
  double value = 0;
  const char* end = number.data() + number.size();
  const auto [next, err] = std::from_chars(number.data(), end, value);
  if (number.empty() || err != std::errc() || next != end || !std::isfinite(value))
    return kExpected;
  double per_unit = 1.0;  // nautical miles when no unit is given
  if (!unit_text.empty()) {
    const DistanceUnit* unit = nullptr;
    for (const DistanceUnit& u : kUnits)
      if (same_word(unit_text, u.name)) unit = &u;
    if (unit == nullptr) return kExpected;
    per_unit = unit->nm;
  }
  // Comes after the unit is known, so "-5xy" is answered with the expected form.
  if (value < 0) return "must be 0 or more";
  nm = value * per_unit;
  return nullptr;
}

}  // namespace navtool
