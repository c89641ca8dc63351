// The two real formats of the database.
//
// PackedReal, 4 bytes on disk: bytes 0-1 fraction bits 0-15; byte 2 bit 7
// the sign, bits 0-6 fraction bits 16-22; byte 3 the exponent e, biased by
// 129. e = 0 means 0. Value (-1)^s * 2^(e-129) * (1 + f/2^23).
// 108.0 = 00 00 58 87, 12.25 = 00 00 44 84, 1.0 = 00 00 00 81, -1.5 = 00 00 C0 81.
//
// Real48, 6 bytes in memory: byte 0 the exponent (0 means 0), bytes 1-5 a
// 39-bit fraction, least significant first, bit 7 of byte 5 the sign.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

struct PackedReal {
  std::array<std::uint8_t, 4> bytes{};
};

struct Real48 {
  std::array<std::uint8_t, 6> bytes{};
};

// Expands without loss: target 0 = source 3, 1 and 2 = 0, 3..5 = source 0..2.
void unpack_real(const PackedReal& source, Real48& target);

// The 39 fraction bits of a Real48 (bytes 1..5, the sign bit left out),
// the hidden bit not included.
inline std::uint64_t real48_fraction(const Real48& real) {
  std::uint64_t fraction = real.bytes[5] & 0x7F;
  for (int i = 4; i >= 1; --i) fraction = (fraction << 8) | real.bytes[i];
  return fraction;
}

// The exact value of a Real48 as a double.
double real48_value(const Real48& real);

// The exact value of a PackedReal as a double: what unpack_real and then
// real48_value give. Inline: the formatters of navtool read it for every
// real they write.
inline double packed_real_value(const PackedReal& real) {
  // The double's bits put together from the real's: its 23 fraction bits at
  // the top of the double's 52, its exponent rebiased from 129 to 1023.
  const int exponent = real.bytes[3];
  if (exponent == 0) return 0.0;
  const std::uint64_t fraction = (std::uint64_t{real.bytes[2] & 0x7Fu} << 16) |
                                 (std::uint64_t{real.bytes[1]} << 8) | real.bytes[0];
  const std::uint64_t sign = std::uint64_t{real.bytes[2] & 0x80u} << 56;
  return std::bit_cast<double>(sign | (std::uint64_t(exponent - 129 + 1023) << 52) |
                               (fraction << 29));
}
