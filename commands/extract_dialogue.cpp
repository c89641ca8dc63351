// The extraction dialogue: field letters, criteria texts and bounds.
#include "commands/extract_dialogue.h"

#include <cstddef>

#include "commands/field_letters.h"
#include "platform/console.h"
#include "records/record_text.h"
#include "session/console_lines.h"
#include "session/prompts.h"

namespace {

Text255 upper_text(std::string_view answer) {
  Text255 text;
  text.assign(answer);
  return to_upper_string(text);
}

int digit_value(char c, int base) {
  int value = 99;
  if (c >= '0' && c <= '9')
    value = c - '0';
  else if (c >= 'A' && c <= 'F')
    value = c - 'A' + 10;
  else if (c >= 'a' && c <= 'f')
    value = c - 'a' + 10;
  return value < base ? value : -1;
}

// One answer line of the dialogue.
std::string_view read_answer(std::array<char, kExtractAnswerMax>& line) {
  const std::size_t length = read_answer_line(line.data(), line.size());
  return std::string_view(line.data(), length);
}

template <std::size_t kCapacity>
void ask_text(std::string_view prompt, CountedString<kCapacity>& target) {
  console_write_line(prompt);
  std::array<char, kExtractAnswerMax> line;
  target.assign(upper_text(read_answer(line)).view());  // cut to the capacity
}

// Asks until the answer is a whole number: a wrong bound would silently
// select the wrong records.
std::int16_t ask_bound(std::string_view prompt) {
  for (;;) {
    console_write_line(prompt);
    std::array<char, kExtractAnswerMax> line;
    std::int16_t value = 0;
    if (bound_value(read_answer(line), value)) return value;
    console_write_line("Whole degrees only, e.g. 32 or -97");
  }
}

void ask_bounds() {
  extract_criteria.lat_low = ask_bound("Enter Lower Latitude:(dd)");
  extract_criteria.lat_high = ask_bound("Enter Upper Latitude:(dd)");
  extract_criteria.lon_low = ask_bound("Enter Lower Longitude:(ddd)");
  extract_criteria.lon_high = ask_bound("Enter Upper Longitude:(ddd)");
  platform::console_write("lat: ");
  console_write_number(extract_criteria.lat_low);
  platform::console_write("-");
  console_write_number(extract_criteria.lat_high);
  platform::console_write(" lon: ");
  console_write_number(extract_criteria.lon_low);
  platform::console_write("-");
  console_write_number(extract_criteria.lon_high);
  platform::console_line_end();
}

}  // namespace

std::array<char, kExtractFieldSlots> extract_fields_of(std::string_view answer) {
  return field_letters_of(answer);
}

bool bound_value(std::string_view answer, std::int16_t& value) {
  const std::size_t first = answer.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  answer = answer.substr(first, answer.find_last_not_of(' ') + 1 - first);
  std::size_t i = 0;
  bool negative = false;
  if (answer[i] == '+' || answer[i] == '-') negative = answer[i++] == '-';
  int base = 10;
  if (i < answer.size() && answer[i] == '$') {
    base = 16;
    ++i;
  }
  if (i == answer.size()) return false;
  // The magnitude stops growing once past the range, so 50 digits cannot overflow.
  constexpr long kBeyondRange = 32769;
  long magnitude = 0;
  for (; i < answer.size(); ++i) {
    const int digit = digit_value(answer[i], base);
    if (digit < 0) return false;
    if (magnitude < kBeyondRange) magnitude = magnitude * base + digit;
  }
  const long number = negative ? -magnitude : magnitude;
  if (number < -32768 || number > 32767) return false;
  value = static_cast<std::int16_t>(number);
  return true;
}

void ask_extract_criteria() {
  extract_criteria.extract_fields.fill(' ');
  write_field_prompt("Enter Field Names to Extract");
  std::array<char, kExtractAnswerMax> line;
  extract_criteria.extract_fields = extract_fields_of(read_answer(line));
  for (char letter : extract_criteria.extract_fields) {
    switch (slot_field(letter)) {
      case Field::kIdent: ask_text("Enter Ids to Extract", extract_criteria.extract_ids); break;
      case Field::kFacilityType:
        ask_text("Enter Facility types to Extract", extract_criteria.extract_types);
        break;
      case Field::kStateCode:
        ask_text("Enter State codes to Extract", extract_criteria.extract_states);
        break;
      case Field::kPosition: ask_bounds(); break;
      case Field::kNone: break;  // an empty slot asks nothing
    }
  }
}
