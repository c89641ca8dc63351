// The extraction criteria, their defaults and the test of one record.
#include "commands/extract_criteria.h"

#include <string_view>

#include "commands/field_letters.h"
#include "platform/program_records.h"
#include "records/record_text.h"

ExtractCriteria extract_criteria;

namespace {
platform::ProgramRecord extract_criteria_entry(extract_criteria, "extract_criteria");
}  // namespace

void reset_extract_criteria() {
  extract_criteria.extract_ids.assign(" ");
  extract_criteria.extract_types.assign(" ");
  extract_criteria.extract_states.assign(" ");
  extract_criteria.lat_low = -90;
  extract_criteria.lat_high = 90;
  extract_criteria.lon_low = -180;
  extract_criteria.lon_high = 180;
}

namespace {

void set_bit(std::uint64_t* bits, std::size_t n) { bits[n / 64] |= std::uint64_t{1} << (n % 64); }
bool bit_set(const std::uint64_t* bits, std::size_t n) { return (bits[n / 64] >> (n % 64)) & 1; }
std::size_t byte_of(char c) { return static_cast<unsigned char>(c); }

}  // namespace

void index_extract_states() {
  ExtractCriteria& c = extract_criteria;
  c.state_pairs.fill(0);
  c.state_singles.fill(0);
  const std::string_view states = c.extract_states.view();
  for (std::size_t i = 0; i < states.size(); ++i) {
    set_bit(c.state_singles.data(), byte_of(states[i]));
    if (i + 1 < states.size())
      set_bit(c.state_pairs.data(), byte_of(states[i]) + 256 * byte_of(states[i + 1]));
  }
}

namespace {

// The words of the ids answer: runs of characters other than space and comma.
constexpr std::string_view kWordSeparators = " ,";

// True when ident, its trailing spaces removed, is a word of ids. A typed
// id is rarely padded to five characters, so the last id of a list, or a
// single one, would otherwise never be found.
bool ident_is_word(std::string_view ident, std::string_view ids) {
  const std::size_t last = ident.find_last_not_of(' ');
  if (last == std::string_view::npos) return false;
  ident = ident.substr(0, last + 1);
  std::size_t start = ids.find_first_not_of(kWordSeparators);
  while (start != std::string_view::npos) {
    std::size_t end = ids.find_first_of(kWordSeparators, start);
    if (end == std::string_view::npos) end = ids.size();
    if (ids.substr(start, end - start) == ident) return true;
    start = ids.find_first_not_of(kWordSeparators, end);
  }
  return false;
}

// The five bytes as a run keep every record the run finds selected; the
// word finds the ids typed without padding.
bool ident_wanted(const NavaidRecord& rec) {
  const std::string_view ident = record_chars(rec, record_field::kIdent, record_field::kIdentWidth);
  const std::string_view ids = extract_criteria.extract_ids.view();
  return ids.find(ident) != std::string_view::npos || ident_is_word(ident, ids);
}

// A blank second type character means "one type", not "type space", so
// spaces never count: otherwise the answer "A V" would select type N.
bool type_wanted(const NavaidRecord& rec) {
  const std::string_view types =
      record_chars(rec, record_field::kFacilityType, record_field::kFacilityTypeWidth);
  const std::string_view wanted = extract_criteria.extract_types.view();
  for (char type : types) {
    if (type != ' ' && wanted.find(type) != std::string_view::npos) return true;
  }
  return false;
}

// A record without a state code belongs to no state, so it is never found
// (an empty run would otherwise match every answer).
bool state_wanted(const NavaidRecord& rec) {
  const CountedString<2> code = state_code_of(rec);
  switch (code.length) {
    case 1:
      return code.chars[0] != ' ' &&
             bit_set(extract_criteria.state_singles.data(), byte_of(code.chars[0]));
    case 2:
      return (code.chars[0] != ' ' || code.chars[1] != ' ') &&
             bit_set(extract_criteria.state_pairs.data(),
                     byte_of(code.chars[0]) + 256 * byte_of(code.chars[1]));
    default: return false;
  }
}

bool position_wanted(const NavaidRecord& rec) {
  const std::int16_t lat = record_int16(rec, record_field::kLatDegrees);
  const std::int16_t lon = record_int16(rec, record_field::kLonDegrees);
  return extract_criteria.lat_low <= lat && lat <= extract_criteria.lat_high &&
         extract_criteria.lon_low <= lon && lon <= extract_criteria.lon_high;
}

bool slot_passes(char letter, const NavaidRecord& rec) {
  switch (slot_field(letter)) {
    case Field::kIdent: return ident_wanted(rec);
    case Field::kFacilityType: return type_wanted(rec);
    case Field::kStateCode: return state_wanted(rec);
    case Field::kPosition: return position_wanted(rec);
    case Field::kNone: break;
  }
  return true;  // an empty slot tests nothing
}

}  // namespace

bool record_selected(const NavaidRecord& rec) {
  for (char letter : extract_criteria.extract_fields) {
    if (!slot_passes(letter, rec)) return false;
  }
  return true;
}
