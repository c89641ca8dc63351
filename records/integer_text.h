// Decimal text of integers for the console and the listing. No allocation.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Longest text format_integer writes for width <= 32.
constexpr std::size_t kIntegerTextMax = 32;

// The number of decimal digits of value (1 for 0).
int decimal_digit_count(std::uint64_t value);

// Writes the count last decimal digits of value at out, zeros in front
// when it has fewer: the digits of every text here, two at a time. Inline,
// so that a caller's fixed count (the decimals of a listing's column)
// leaves no loop.
void put_decimal_digits(std::uint64_t value, int count, char* out);

// Writes value in decimal ("-" first when negative) right-aligned in width,
// padded on the left with spaces and never cut; returns the length. Width 0
// gives the shortest form.
// REQUIRES: width <= 32, out has room for kIntegerTextMax characters.
std::size_t format_integer(std::int64_t value, int width, char* out);

// Writes value in decimal with a comma between groups of three digits
// ("47,834", "999", "1,000,000"); returns the length. For the messages
// that count in thousands, not for the console's count lines.
// REQUIRES: out has room for kIntegerTextMax characters.
std::size_t format_grouped(std::uint64_t value, char* out);

namespace integer_text_detail {

// "00" to "99": two digits a division.
struct DigitPairs {
  char chars[200];
};
constexpr DigitPairs make_digit_pairs() {
  DigitPairs pairs{};
  for (int v = 0; v < 100; ++v) {
    pairs.chars[2 * v] = static_cast<char>('0' + v / 10);
    pairs.chars[2 * v + 1] = static_cast<char>('0' + v % 10);
  }
  return pairs;
}
inline constexpr DigitPairs kDigitPairs = make_digit_pairs();

// 10^0 to 10^19.
inline constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
  std::array<std::uint64_t, 20> powers{};
  std::uint64_t power = 1;
  for (auto& p : powers) {
    p = power;
    power *= 10;
  }
  return powers;
}();

// The digits of put_decimal_digits, in the width of Unsigned: 32 bits
// divide more cheaply, and the listing's numbers fit them.
template <typename Unsigned>
void put_digits(Unsigned value, int count, char* out) {
  char* at = out + count;
  for (; count >= 2; count -= 2, value /= 100) {
    at -= 2;
    const auto pair = static_cast<std::size_t>(value % 100) * 2;
    at[0] = kDigitPairs.chars[pair];
    at[1] = kDigitPairs.chars[pair + 1];
  }
  if (count == 1) at[-1] = static_cast<char>('0' + value % 10);
}

// Writes the digits of value (one 0 for 0) to end just before at, two at
// a time; returns where they begin.
template <typename Unsigned>
[[gnu::always_inline]] inline char* put_digits_before(Unsigned value, char* at) {
  for (; value >= 100; value /= 100) {
    at -= 2;
    const auto pair = static_cast<std::size_t>(value % 100) * 2;
    at[0] = kDigitPairs.chars[pair];
    at[1] = kDigitPairs.chars[pair + 1];
  }
  if (value < 10) {
    *--at = static_cast<char>('0' + value);
    return at;
  }
  at -= 2;
  at[0] = kDigitPairs.chars[2 * value];
  at[1] = kDigitPairs.chars[2 * value + 1];
  return at;
}

}  // namespace integer_text_detail

// A number of b bits has b * log10(2) digits or one more: 1233 / 4096 is
// log10(2) to within what 64 bits need.
inline int decimal_digit_count(std::uint64_t value) {
  const auto guess = static_cast<std::size_t>((std::bit_width(value) * 1233) >> 12);
  return std::max(
      1, static_cast<int>(guess) + (value >= integer_text_detail::kPowersOfTen[guess] ? 1 : 0));
}

// Longest text put_column writes: its field, or its number when wider.
constexpr std::size_t kColumnTextMax = 16;

// Writes magnitude in decimal, a point before its last decimals digits (a
// 0 before the point at least) and "-" in front when negative, right-aligned
// in width, padded on the left with spaces and never cut; returns the
// length. The listing's columns: inline, so that a column's fixed decimals
// and width leave neither a loop over them nor a division by a variable.
// REQUIRES: decimals <= 3, width <= kColumnTextMax, magnitude < 10^12, out
// has room for kColumnTextMax characters.
[[gnu::always_inline]] inline std::size_t put_column(std::uint64_t magnitude, bool negative,
                                                     int decimals, int width, char* out) {
  // The length first, then the text straight into its place: the field's
  // spaces in one store, the characters over them from the right. Nothing
  // written is read back, which would wait for the small stores to land.
  std::uint64_t integer = magnitude;
  for (int i = 0; i < decimals; ++i) integer /= 10;
  const auto length = static_cast<std::size_t>((negative ? 1 : 0) + decimal_digit_count(integer) +
                                               (decimals > 0 ? decimals + 1 : 0));
  const std::size_t shown = std::max(length, static_cast<std::size_t>(width));
  std::memset(out, ' ', kColumnTextMax);
  char* at = out + shown;
  for (int i = 0; i < decimals; ++i, magnitude /= 10)
    *--at = static_cast<char>('0' + magnitude % 10);
  if (decimals > 0) *--at = '.';
  if (integer <= UINT32_MAX)
    at = integer_text_detail::put_digits_before(static_cast<std::uint32_t>(integer), at);
  else
    at = integer_text_detail::put_digits_before(integer, at);
  if (negative) at[-1] = '-';
  return shown;
}

inline void put_decimal_digits(std::uint64_t value, int count, char* out) {
  if (value <= UINT32_MAX)
    integer_text_detail::put_digits(static_cast<std::uint32_t>(value), count, out);
  else
    integer_text_detail::put_digits(value, count, out);
}
