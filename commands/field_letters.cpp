#include "commands/field_letters.h"

#include "platform/console.h"
#include "records/record_text.h"

namespace {

// What stands before a letter of the field prompt: the letters line up one
// column past the longer head, "Enter Field Names to Extract".
constexpr std::string_view kPromptIndent = "                             ";
static_assert(kPromptIndent.size() == 29);

bool is_field_letter(char c) {
  for (const FieldLetter& row : kFieldLetters) {
    if (letter_of(row.field) == c) return true;
  }
  return false;
}

}  // namespace

std::array<char, kFieldSlots> field_letters_of(std::string_view answer) {
  Text255 text;
  text.assign(answer);
  const Text255 upper = to_upper_string(text);
  std::array<char, kFieldSlots> slots;
  for (std::size_t k = 0; k < kFieldSlots; ++k) {
    const bool present = k < upper.length && is_field_letter(upper.chars[k]);
    slots[k] = present ? upper.chars[k] : letter_of(Field::kNone);
  }
  return slots;
}

void write_field_prompt(std::string_view head) {
  for (const FieldLetter& row : kFieldLetters) {
    platform::console_write(head);
    platform::console_write(kPromptIndent.substr(head.size()));
    head = {};  // the first line only
    const char letter = letter_of(row.field);
    platform::console_write(std::string_view(&letter, 1));
    platform::console_write(" = ");
    platform::console_write(row.words);
    platform::console_line_end();
  }
}
