// Upper-casing and the state code of a record.
#include "records/record_text.h"

#include <bit>
#include <cstddef>
#include <cstring>

#include "records/upper_case.h"

Text255 to_upper_string(Text255 text) {
  for (std::size_t i = 0; i < text.length; ++i) text.chars[i] = upper_case(text.chars[i]);
  return text;
}

namespace {

// count (at most 8) bytes as a word, the first the least significant,
// whatever the machine's order.
template <std::size_t count>
std::uint64_t little_endian_word(const std::uint8_t* bytes) {
  std::uint64_t word = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&word, bytes, count);
  } else {
    for (std::size_t i = 0; i < count; ++i) word |= std::uint64_t{bytes[i]} << (8 * i);
  }
  return word;
}

// Flags the bytes of word that are commas: a byte of word ^ commas is zero
// where a comma stands, and the lowest byte flagged by (w - ones) & ~w &
// highs is exactly the first zero byte (a false flag can only stand above
// a true one).
std::uint64_t comma_flags(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHighs = 0x8080808080808080;
  const std::uint64_t w = word ^ (kOnes * ',');
  return (w - kOnes) & ~w & kHighs;
}

// The position of the first comma among the 20 name characters, or 20,
// eight characters at a time: every state key and state criterion comes
// through here, and a call of the library's search costs more than the
// search on a field this short.
std::size_t first_comma(const std::uint8_t* name) {
  static_assert(record_field::kNameWidth == 20);
  if (const std::uint64_t f = comma_flags(little_endian_word<8>(name)))
    return static_cast<std::size_t>(std::countr_zero(f)) / 8;
  if (const std::uint64_t f = comma_flags(little_endian_word<8>(name + 8)))
    return 8 + static_cast<std::size_t>(std::countr_zero(f)) / 8;
  // The four bytes above the last four characters are zero, never commas.
  if (const std::uint64_t f = comma_flags(little_endian_word<4>(name + 16)))
    return 16 + static_cast<std::size_t>(std::countr_zero(f)) / 8;
  return record_field::kNameWidth;
}

}  // namespace

CountedString<2> state_code_of(const NavaidRecord& rec) {
  return state_code_of_name(rec.bytes.data() + record_field::kName);
}

// What follows the comma up to the end of the field, trailing spaces
// included, less its leading spaces: its first two characters, or fewer.
std::size_t put_state_code(const std::uint8_t* name, char* at) {
  constexpr std::size_t kWidth = record_field::kNameWidth;
  std::size_t from = first_comma(name);
  if (from == kWidth) {
    at[0] = ' ';
    at[1] = ' ';
    return 2;
  }
  ++from;
  while (from < kWidth && name[from] == ' ') ++from;
  const std::size_t length = kWidth - from < 2 ? kWidth - from : 2;
  for (std::size_t i = 0; i < length; ++i) at[i] = upper_case(static_cast<char>(name[from + i]));
  return length;
}

CountedString<2> state_code_of_name(const std::uint8_t* name) {
  CountedString<2> code;
  code.length = static_cast<std::uint8_t>(put_state_code(name, code.chars.data()));
  return code;
}
