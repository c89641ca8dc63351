// Decimal text of reals, exact on the binary value. Every finite double is a
// binary fraction with a finite decimal expansion, so the digits are worked
// out exactly and rounded by hand, half away from zero: a first dropped
// digit of 5 or more rounds up (12.25 -> "12.3", 2.5 -> "3", and a stored
// 117.95, which is 117.94999694824219, -> "117.9"). No allocation.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "records/integer_text.h"
#include "records/packed_real.h"

// Digits of a finite double: the most significant first, no leading zero.
// The value is 0.d1d2d3... x 10^point; zero has count 0.
constexpr std::size_t kDecimalDigitsMax = 800;  // 2^-1074 needs 767
struct DecimalDigits {
  bool negative = false;                       // the value is below zero
  int count = 0;                               // digits in use
  int point = 0;                               // digits before the decimal point (<= 0: a fraction)
  std::array<char, kDecimalDigitsMax> digits;  // '0'..'9'
};

// Sets digits to the exact decimal expansion of value.
// REQUIRES: value is finite.
void exact_decimal(double value, DecimalDigits& digits);

// Keeps the first keep digits, rounding half away from zero on the first
// digit dropped; a carry out of the first digit adds one to point. keep <= 0
// keeps nothing but may round up to a single 1 at digit position keep.
void round_decimal(DecimalDigits& digits, int keep);

// Longest text format_fixed writes for decimals <= 20 and width <= 32
// (a sign, 309 integer digits, the point and the decimals).
constexpr std::size_t kFixedTextMax = 336;

// Writes value in fixed-point form into out and returns its length: "-" for
// a value below zero, the integer digits (a single 0 below 1), and when
// decimals > 0 a point and that many digits, rounded half away from zero.
// Right-aligned in width, padded on the left with pad; never cut. With pad
// '0' the zeros go after the sign ("-012.500").
// REQUIRES: value finite, 0 <= decimals <= 20, width <= 32, out has room for
// kFixedTextMax characters.
std::size_t format_fixed(double value, int decimals, int width, char pad, char* out);

// |real| * 10^decimals rounded half away from zero, and whether real is
// below zero, worked out from the real's own bits where the listing's reals
// lie: |value| = mantissa * 2^-shift with a mantissa of 24 bits, so the
// rounded product is (mantissa * 10^decimals) >> shift plus the first bit
// shifted out. False, with rounded and negative of no use, for a real of
// 2^27 or more (format_fixed's way then). Inline, four reals a listed line.
// REQUIRES: decimals <= 3.
[[gnu::always_inline]] inline bool packed_fixed_scaled(const PackedReal& real, int decimals,
                                                       std::uint64_t& rounded, bool& negative) {
  const int exponent = real.bytes[3];
  const int shift = 129 + 23 - exponent;
  // Below 2^27 a real's text fits a column (put_column), and 10^3 times its
  // mantissa fits 64 bits whatever it is shifted by.
  if (shift < -3) return false;
  std::uint64_t product = 0;
  if (exponent != 0) {
    product = (std::uint64_t{1} << 23) | (std::uint64_t{real.bytes[2] & 0x7Fu} << 16) |
              (std::uint64_t{real.bytes[1]} << 8) | real.bytes[0];
    for (int i = 0; i < decimals; ++i) product *= 10;
  }
  if (shift <= 0) [[unlikely]] {
    rounded = product << -shift;
  } else {
    // product < 2^34: from a shift of 35 on both terms are 0, so a larger
    // shift may stand at 63 (a real below 2^-11, and a zero).
    const int s = shift < 63 ? shift : 63;
    rounded = (product >> s) + ((product >> (s - 1)) & 1);
  }
  negative = exponent != 0 && (real.bytes[2] & 0x80) != 0;
  return true;
}

// format_fixed(packed_real_value(real), decimals, width, ' ', out), by
// packed_fixed_scaled and put_column where the real allows.
// REQUIRES: as format_fixed.
[[gnu::always_inline]] inline std::size_t format_packed_fixed(const PackedReal& real, int decimals,
                                                              int width, char* out) {
  std::uint64_t rounded = 0;
  bool negative = false;
  if (decimals > 3 || width > static_cast<int>(kColumnTextMax) ||
      !packed_fixed_scaled(real, decimals, rounded, negative))
    return format_fixed(packed_real_value(real), decimals, width, ' ', out);
  return put_column(rounded, negative, decimals, width, out);
}
