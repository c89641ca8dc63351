/*
 * Raises doubts about a record's type, frequency and variation. Small checks return a fixed text,
 * or null when nothing is wrong, and record_doubts appends each text with its field, so the order
 * of its calls is the order of the list.
 */
#include "navtool/access/record_rules.h"

#include <cmath>

#include "records/packed_real.h"

namespace navtool {
namespace {

namespace rf = record_field;

bool is_capital(char c) { return c >= 'A' && c <= 'Z'; }

// The test for capitals has to come first: two spaces would otherwise be called the same letter
// twice.
const char* type_doubt(char first, char second) {
  if (!is_capital(first) || !(second == ' ' || is_capital(second)))
    return "must be one or two capital letters (a facility code each)";
  if (first == second) return "the same letter twice";
  return nullptr;
}

// A stored real holds a float's mantissa, so the bands compare as floats:
// 117.95 is stored as 117.9499969..., the float nearest to it.
bool within(double value, float low, float high) {
  return static_cast<double>(low) <= value && value <= static_cast<double>(high);
}

// A space has no band and gives null, so a record of one code is judged by that code alone.
const char* freq_doubt(char code, double freq) {
  switch (code) {
    case 'V':
    case 'D':
    case 'T':
      return within(freq, 108.0f, 117.95f)
                 ? nullptr
                 : "outside 108.00-117.95 MHz, the band of a VOR, DME or TACAN";
    case 'N':
      static_assert(kNdbLowKhz == 150 && kNdbHighKhz == 1750, "the text names the band");
      return within(freq, static_cast<float>(kNdbLowKhz), static_cast<float>(kNdbHighKhz))
                 ? nullptr
                 : "outside 150-1750 kHz, the band of an NDB";
    case 'A': return freq == 0 ? nullptr : "not 0, the frequency of an airport";
    default: return nullptr;
  }
}

}  // namespace

RecordDoubts record_doubts(const NavaidRecord& rec) {
  RecordDoubts doubts;
  const auto add = [&doubts](Field field, const char* what) {
    // The list is not checked for room: type, var and var_dir add at most one each and freq two,
    // which fills its five places.
    if (what != nullptr) doubts.list[doubts.count++] = {field, what};
  };
  const char first = static_cast<char>(rec.bytes[rf::kFacilityType]);
  const char second = static_cast<char>(rec.bytes[rf::kFacilityType + 1]);
  add(Field::type, type_doubt(first, second));
  const double freq = packed_real_value(record_real(rec, rf::kFrequency));
  // V, D and T share a band: a VD off it is one doubt.
  const char* first_band = freq_doubt(first, freq);
  const char* second_band = freq_doubt(second, freq);
  add(Field::freq, first_band);
  // Compares pointers, not text. V, D and T return the same literal, so VD at 118 adds one doubt,
  // while VN at 5000 adds two.
  if (second_band != first_band) add(Field::freq, second_band);
  const double var = packed_real_value(record_real(rec, rf::kVariation));
  if (std::fabs(var) > 180) add(Field::var, "beyond 180 degrees");
  const char dir = static_cast<char>(rec.bytes[rf::kVariationDir]);
  if (var != 0 && dir != 'E' && dir != 'W')
    add(Field::var_dir, "E or W is needed for a variation other than 0");
  return doubts;
}

}  // namespace navtool
