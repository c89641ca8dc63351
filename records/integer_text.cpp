#include "records/integer_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace {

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
constexpr DigitPairs kDigitPairs = make_digit_pairs();

// 10^0 to 10^19.
constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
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

}  // namespace

// A number of b bits has b * log10(2) digits or one more: 1233 / 4096 is
// log10(2) to within what 64 bits need.
int decimal_digit_count(std::uint64_t value) {
  const auto guess = static_cast<std::size_t>((std::bit_width(value) * 1233) >> 12);
  return std::max(1, static_cast<int>(guess) + (value >= kPowersOfTen[guess] ? 1 : 0));
}

void put_decimal_digits(std::uint64_t value, int count, char* out) {
  if (value <= UINT32_MAX)
    put_digits(static_cast<std::uint32_t>(value), count, out);
  else
    put_digits(value, count, out);
}

std::size_t format_integer(std::int64_t value, int width, char* out) {
  // The magnitude as unsigned, so the most negative value needs no special case.
  const std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  const int digits = decimal_digit_count(magnitude);
  const int length = digits + (value < 0 ? 1 : 0);
  std::size_t at = 0;
  for (int i = length; i < width; ++i) out[at++] = ' ';
  if (value < 0) out[at++] = '-';
  put_decimal_digits(magnitude, digits, out + at);
  return at + static_cast<std::size_t>(digits);
}

std::size_t format_grouped(std::uint64_t value, char* out) {
  char reversed[kIntegerTextMax];
  std::size_t count = 0;
  std::size_t digits = 0;
  do {
    if (digits != 0 && digits % 3 == 0) reversed[count++] = ',';
    reversed[count++] = static_cast<char>('0' + value % 10);
    ++digits;
    value /= 10;
  } while (value != 0);
  std::size_t at = 0;
  while (count > 0) out[at++] = reversed[--count];
  return at;
}
