// The extraction criteria and the test of one record against them. The E
// command sets the criteria afresh on every run; nothing else reads them.
// A criterion whose letter stands in no slot of extract_fields is never
// consulted, so its default has no effect.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "commands/field_letters.h"
#include "records/counted_string.h"
#include "records/navaid_record.h"

constexpr std::size_t kExtractFieldSlots = kFieldSlots;

struct ExtractCriteria {
  // A field letter or a space, by answer position.
  std::array<char, kExtractFieldSlots> extract_fields{};
  CountedString<80> extract_ids;    // idents wanted, upper case: as a run of five or as a word
  CountedString<10> extract_types;  // facility types wanted, upper case
  // State codes wanted, upper case; a code must stand in it as a run.
  CountedString<50> extract_states;
  std::int16_t lat_low = -90;   // lowest latitude selected, whole degrees, included
  std::int16_t lat_high = 90;   // highest latitude selected, whole degrees, included
  std::int16_t lon_low = -180;  // lowest longitude selected, whole degrees, included
  std::int16_t lon_high = 180;  // highest longitude selected, whole degrees, included
  // The codes that stand in extract_states, made by index_extract_states so
  // that a record's code is one look-up rather than a search of the text.
  std::array<std::uint64_t, 65536 / 64> state_pairs{};  // bit c0 + 256 * c1: the run c0 c1
  std::array<std::uint64_t, 256 / 64> state_singles{};  // bit c: the character c

  bool operator==(const ExtractCriteria&) const = default;
};

extern ExtractCriteria extract_criteria;

// Sets every criterion but extract_fields to its default: the three texts a
// single space, the bounds -90..90 and -180..180.
void reset_extract_criteria();

// Sets state_pairs and state_singles from extract_states. Called after
// extract_states is set and before record_selected.
void index_extract_states();

// True when rec meets the criterion of every slot of
// extract_criteria.extract_fields (true for every record when no slot holds
// a letter). Characters compare as exact bytes; the record is not upper-cased.
//   I: the five ident characters, trailing spaces included, stand as a run
//      in extract_ids, or the ident without its trailing spaces equals a
//      word of extract_ids (a run of characters other than space and comma).
//   F: a facility-type character that is not a space stands in extract_types
//      (a space in the answer selects nothing by itself).
//   S: the record's state code stands as a run in extract_states (as
//      indexed by index_extract_states); a code that is empty or only
//      spaces is never found.
//   L: lat_low <= lat_degrees <= lat_high and lon_low <= lon_degrees <= lon_high.
bool record_selected(const NavaidRecord& rec);
