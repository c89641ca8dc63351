// Text operations on typed answers and record fields. Upper-casing changes
// only the letters a to z; every other byte is left as it is.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "records/counted_string.h"
#include "records/navaid_record.h"
#include "records/upper_case.h"

using Text255 = CountedString<255>;

// The text with a..z replaced by A..Z; the length is unchanged.
Text255 to_upper_string(Text255 text);

// The record's state code: the text after the first comma of name, leading
// spaces removed, its first two characters upper-cased; two spaces when the
// name has no comma; empty or one character when little follows the comma.
CountedString<2> state_code_of(const NavaidRecord& rec);

// The same state code from the record_field::kNameWidth name characters at
// name (the name field of a record held as bytes, as in a sort item).
CountedString<2> state_code_of_name(const std::uint8_t* name);

// What put_state_code finds the first comma of a name with.
namespace record_text_detail {

// count (at most 8) bytes as a word, the first the least significant,
// whatever the machine's order.
template <std::size_t count>
inline std::uint64_t little_endian_word(const std::uint8_t* bytes) {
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
inline std::uint64_t comma_flags(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHighs = 0x8080808080808080;
  const std::uint64_t w = word ^ (kOnes * ',');
  return (w - kOnes) & ~w & kHighs;
}

// The position of the first comma among the 20 name characters, or 20,
// eight characters at a time: every state key and state criterion comes
// through here, and a call of the library's search costs more than the
// search on a field this short.
inline std::size_t first_comma(const std::uint8_t* name) {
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

}  // namespace record_text_detail

// Writes the same state code's characters at at, and only those (at most
// two), and returns their count: the sort key takes the code in place.
// The code is what follows the comma up to the end of the field, trailing
// spaces included, less its leading spaces: its first two characters, or
// fewer. Inline: stats and the sort take it for every record.
inline std::size_t put_state_code(const std::uint8_t* name, char* at) {
  using record_text_detail::first_comma;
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
