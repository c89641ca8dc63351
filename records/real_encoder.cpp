// Rounding is done on integers, not by the floating-point rounding mode: the
// mantissa is scaled to 24 bits plus the exact remainder, so the result does
// not depend on how the caller set up the FPU.
#include "records/real_encoder.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr int kExponentBias = 129;
constexpr int kMantissaBits = 24;  // 23 stored fraction bits and the hidden one

}  // namespace

RealEncodeResult encode_real(double value, PackedReal& out) {
  if (!std::isfinite(value)) return RealEncodeResult::not_finite;
  if (value == 0.0) {
    out.bytes = {0, 0, 0, 0};
    return RealEncodeResult::ok;
  }
  const bool negative = std::signbit(value);
  int binary_exponent = 0;
  // |value| = scaled * 2^binary_exponent with scaled in [0.5, 1).
  const double scaled = std::frexp(std::fabs(value), &binary_exponent);
  const double wide = std::ldexp(scaled, kMantissaBits);  // exact: in [2^23, 2^24)
  const double whole = std::floor(wide);
  const double remainder = wide - whole;  // exact
  auto mantissa = static_cast<std::uint32_t>(whole);
  if (remainder > 0.5 || (remainder == 0.5 && (mantissa & 1) != 0)) ++mantissa;
  // A value 1.m * 2^k has exponent byte k + 129; frexp gives k + 1.
  int exponent = binary_exponent - 1 + kExponentBias;
  if (mantissa == (std::uint32_t{1} << kMantissaBits)) {  // rounded up to the next power of two
    mantissa >>= 1;
    ++exponent;
  }
  if (exponent > 255) return RealEncodeResult::too_large;
  if (exponent < 1) {
    // Below the smallest stored magnitude 2^-128: the nearer of it and zero;
    // exactly half way goes to zero, the even one.
    const double smallest = std::ldexp(1.0, 1 - kExponentBias);
    if (std::fabs(value) <= smallest / 2) {
      out.bytes = {0, 0, 0, 0};
      return RealEncodeResult::ok;
    }
    mantissa = std::uint32_t{1} << (kMantissaBits - 1);
    exponent = 1;
  }
  const std::uint32_t fraction = mantissa & 0x7FFFFF;
  out.bytes[0] = static_cast<std::uint8_t>(fraction & 0xFF);
  out.bytes[1] = static_cast<std::uint8_t>((fraction >> 8) & 0xFF);
  out.bytes[2] = static_cast<std::uint8_t>(((fraction >> 16) & 0x7F) | (negative ? 0x80 : 0));
  out.bytes[3] = static_cast<std::uint8_t>(exponent);
  return RealEncodeResult::ok;
}

const char* real_encode_problem(RealEncodeResult result) {
  switch (result) {
    case RealEncodeResult::ok: return "";
    case RealEncodeResult::too_large: return "too large to store";
    case RealEncodeResult::not_finite: return "not a finite number";
  }
  return "";
}
