// Exact decimal expansion of a double and fixed-point text.
//
// |value| = m * 2^k with m odd. For k >= 0 the digits are those of m * 2^k;
// for k < 0 they are those of m * 5^-k with the point -k places from the
// right, because m * 2^k = m * 5^-k / 10^-k.
#include "records/real_text.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "records/integer_text.h"

namespace {

// Multiplies the little-endian decimal digits in work[0..count) by factor.
// REQUIRES: factor < 2^31, room for the product's digits.
void multiply_digits(std::array<std::uint8_t, kDecimalDigitsMax>& work, int& count,
                     std::uint64_t factor) {
  std::uint64_t carry = 0;
  for (int i = 0; i < count; ++i) {
    const std::uint64_t product = work[i] * factor + carry;
    work[i] = static_cast<std::uint8_t>(product % 10);
    carry = product / 10;
  }
  while (carry != 0) {
    work[count++] = static_cast<std::uint8_t>(carry % 10);
    carry /= 10;
  }
}

// Multiplies work by base^power, in chunks of base^chunk that fit in 31 bits.
void multiply_by_power(std::array<std::uint8_t, kDecimalDigitsMax>& work, int& count,
                       std::uint64_t base, int chunk, int power) {
  std::uint64_t chunk_factor = 1;
  for (int i = 0; i < chunk; ++i) chunk_factor *= base;
  for (; power >= chunk; power -= chunk) multiply_digits(work, count, chunk_factor);
  std::uint64_t rest = 1;
  for (int i = 0; i < power; ++i) rest *= base;
  if (rest != 1) multiply_digits(work, count, rest);
}

// The rounded value of the values a listing meets, worked out in 64-bit
// integers: |value| = m * 2^-s with m < 2^53, so |value| * 10^decimals
// rounded half away from zero is (m * 10^decimals) >> s plus the first bit
// shifted out. Sets rounded to it and returns true; false when |value| is
// 2^53 or more or decimals is above 3, where the product could overflow.
bool rounded_in_integers(double value, int decimals, std::uint64_t& rounded) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  if (biased >= 1023 + 53 || decimals > 3) return false;
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  const std::uint64_t mantissa = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
  const int shift = 1023 + 52 - (biased == 0 ? 1 : biased);  // |value| = mantissa * 2^-shift
  std::uint64_t product = mantissa;
  for (int i = 0; i < decimals; ++i) product *= 10;  // below 2^53 * 10^3 < 2^63
  rounded = product;
  if (shift >= 64) {
    rounded = 0;  // product / 2^shift is below one half
  } else if (shift > 0) {
    rounded = (product >> shift) + ((product >> (shift - 1)) & 1);
  }
  return true;
}

// Writes the text format_fixed writes for a value whose magnitude times
// 10^decimals rounds to rounded, straight from its digits.
std::size_t put_rounded(std::uint64_t rounded, bool negative, int decimals, int width, char pad,
                        char* out) {
  const int digits = std::max(decimal_digit_count(rounded), decimals + 1);  // a 0 before the point
  const int integers = digits - decimals;
  const int length = (negative ? 1 : 0) + digits + (decimals > 0 ? 1 : 0);
  std::size_t at = 0;
  if (pad == '0' && negative) out[at++] = '-';
  for (int i = length; i < width; ++i) out[at++] = pad;
  if (pad != '0' && negative) out[at++] = '-';
  std::uint64_t below = 1;
  for (int i = 0; i < decimals; ++i) below *= 10;
  put_decimal_digits(rounded / below, integers, out + at);
  at += static_cast<std::size_t>(integers);
  if (decimals > 0) {
    out[at++] = '.';
    put_decimal_digits(rounded % below, decimals, out + at);
    at += static_cast<std::size_t>(decimals);
  }
  return at;
}

}  // namespace

void exact_decimal(double value, DecimalDigits& digits) {
  digits.negative = value < 0;
  digits.count = 0;
  digits.point = 0;
  if (value == 0) return;
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(value), &exponent);  // in [0.5, 1)
  auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  int k = exponent - 53;
  while ((mantissa & 1) == 0) {
    mantissa >>= 1;
    ++k;
  }
  std::array<std::uint8_t, kDecimalDigitsMax> work;  // least significant first
  int count = 0;
  for (; mantissa != 0; mantissa /= 10) work[count++] = static_cast<std::uint8_t>(mantissa % 10);
  if (k >= 0) {
    multiply_by_power(work, count, 2, 27, k);
    digits.point = count;
  } else {
    multiply_by_power(work, count, 5, 13, -k);
    digits.point = count + k;
  }
  for (int i = 0; i < count; ++i) digits.digits[i] = static_cast<char>('0' + work[count - 1 - i]);
  digits.count = count;
}

void round_decimal(DecimalDigits& digits, int keep) {
  if (keep >= digits.count) return;
  if (keep < 0) {
    digits.count = 0;  // everything dropped lies below half a unit of digit keep
    return;
  }
  const bool round_up = digits.digits[keep] >= '5';
  digits.count = keep;
  if (!round_up) return;
  int i = keep - 1;
  while (i >= 0 && digits.digits[i] == '9') digits.digits[i--] = '0';
  if (i >= 0) {
    ++digits.digits[i];
    return;
  }
  // Every kept digit was 9 (or none was kept): the value becomes 10^point.
  digits.digits[0] = '1';
  digits.count = 1;
  ++digits.point;
}

std::size_t format_fixed(double value, int decimals, int width, char pad, char* out) {
  if (std::uint64_t rounded = 0; rounded_in_integers(value, decimals, rounded))
    return put_rounded(rounded, value < 0, decimals, width, pad, out);
  DecimalDigits d;
  exact_decimal(value, d);
  round_decimal(d, d.point + decimals);
  const int integer_digits = d.point > 0 ? d.point : 1;
  const int length = (d.negative ? 1 : 0) + integer_digits + (decimals > 0 ? 1 + decimals : 0);
  std::size_t at = 0;
  if (pad == '0' && d.negative) out[at++] = '-';
  for (int i = length; i < width; ++i) out[at++] = pad;
  if (pad != '0' && d.negative) out[at++] = '-';
  auto digit_at = [&d](int position) {  // position 0 is the first digit of d
    return (position >= 0 && position < d.count) ? d.digits[position] : '0';
  };
  const int first = d.point - integer_digits;  // digit position of the first integer digit
  for (int i = 0; i < integer_digits; ++i) out[at++] = digit_at(first + i);
  if (decimals > 0) {
    out[at++] = '.';
    for (int i = 0; i < decimals; ++i) out[at++] = digit_at(d.point + i);
  }
  return at;
}
