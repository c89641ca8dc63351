// Which of several records of one key an update record is for, when more
// than one master record holds that key: the one whose state code (the two
// characters after the name's first comma, as state_code_of reads them)
// equals the update's; where several of that state remain, the one among
// them at the update's position (the latitude and longitude bytes, record
// bytes 31 to 42). A blank state code (none, or spaces only) tells nothing
// and matches no record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "records/counted_string.h"
#include "records/navaid_record.h"

// Record bytes 31 to 42: latitude and longitude, degrees and minutes.
constexpr std::size_t kPositionOffset = record_field::kLatDegrees;
constexpr std::size_t kPositionBytes = record_field::kVariation - kPositionOffset;

// True when the update record's name begins with an asterisk and a capital
// D: it deletes the master record it pairs with.
inline bool marked_for_deletion(const NavaidRecord& rec) {
  return rec.bytes[record_field::kName] == '*' && rec.bytes[record_field::kName + 1] == 'D';
}

// True when the code is empty or only spaces (a name without a comma gives
// two spaces).
bool state_code_blank(const CountedString<2>& code);

// True when both state codes are equal and not blank.
bool same_state(const NavaidRecord& a, const NavaidRecord& b);

// True when both records hold the same position bytes.
bool same_position(const NavaidRecord& a, const NavaidRecord& b);

constexpr std::size_t kNoPartner = static_cast<std::size_t>(-1);

// The update merge keeps at most this many records of one key each side;
// beyond it every update of the key is refused.
constexpr std::size_t kKeyRunBound = 64;

// The index of the one record of candidates[0, count) not marked in taken
// (taken[i] != 0) that the two tests leave for rec: the one of rec's state,
// or among several of its state the one at rec's position. kNoPartner when
// none or more than one is left. Reads only its arguments.
std::size_t partner_of(const NavaidRecord& rec, const NavaidRecord* candidates,
                       const std::uint8_t* taken, std::size_t count);
