#include "records/record_match.h"

#include <cstring>

#include "records/record_text.h"

bool state_code_blank(const CountedString<2>& code) {
  for (std::size_t i = 0; i < code.length; ++i)
    if (code.chars[i] != ' ') return false;
  return true;
}

bool same_state(const NavaidRecord& a, const NavaidRecord& b) {
  const CountedString<2> code = state_code_of(a);
  if (state_code_blank(code)) return false;
  return code.view() == state_code_of(b).view();
}

bool same_position(const NavaidRecord& a, const NavaidRecord& b) {
  return std::memcmp(a.bytes.data() + kPositionOffset, b.bytes.data() + kPositionOffset,
                     kPositionBytes) == 0;
}

std::size_t partner_of(const NavaidRecord& rec, const NavaidRecord* candidates,
                       const std::uint8_t* taken, std::size_t count) {
  std::size_t of_state = 0, by_state = kNoPartner;
  std::size_t at_position = 0, by_position = kNoPartner;
  for (std::size_t i = 0; i < count; ++i) {
    if (taken[i] != 0 || !same_state(rec, candidates[i])) continue;
    ++of_state;
    by_state = i;
    if (!same_position(rec, candidates[i])) continue;
    ++at_position;
    by_position = i;
  }
  if (of_state == 1) return by_state;
  return at_position == 1 ? by_position : kNoPartner;
}
