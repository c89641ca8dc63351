// Expansion of the on-disk real to the in-memory real and to a double.
// Both formats carry at most 40 significant bits (39 fraction bits and the
// hidden one), so a double holds every value exactly.
#include "records/packed_real.h"

#include <cmath>
#include <cstdint>

void unpack_real(const PackedReal& source, Real48& target) {
  target.bytes[0] = source.bytes[3];
  target.bytes[1] = 0;
  target.bytes[2] = 0;
  target.bytes[3] = source.bytes[0];
  target.bytes[4] = source.bytes[1];
  target.bytes[5] = source.bytes[2];
}

double real48_value(const Real48& real) {
  const int exponent = real.bytes[0];
  if (exponent == 0) return 0.0;
  const std::uint64_t mantissa = (std::uint64_t{1} << 39) | real48_fraction(real);
  const double magnitude = std::ldexp(static_cast<double>(mantissa), exponent - 129 - 39);
  return (real.bytes[5] & 0x80) ? -magnitude : magnitude;
}
