#include "commands/field_letters.h"

#include "records/record_text.h"

namespace {

bool is_field_letter(char c) { return c == 'I' || c == 'F' || c == 'S' || c == 'L'; }

}  // namespace

std::array<char, kFieldSlots> field_letters_of(std::string_view answer) {
  Text255 text;
  text.assign(answer);
  const Text255 upper = to_upper_string(text);
  std::array<char, kFieldSlots> slots;
  for (std::size_t k = 0; k < kFieldSlots; ++k) {
    const bool present = k < upper.length && is_field_letter(upper.chars[k]);
    slots[k] = present ? upper.chars[k] : ' ';
  }
  return slots;
}
