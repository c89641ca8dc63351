// Rounding is done on integers, not by the floating-point rounding mode: the
// double's 53-bit significand is cut to 24 bits and the bits cut off decide,
// so the result does not depend on how the caller set up the FPU. The bits
// are taken apart directly (no frexp or ldexp): navtool reads every real it
// writes back through here.
#include "records/real_encoder.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace {

constexpr int kExponentBias = 129;
constexpr int kMantissaBits = 24;  // 23 stored fraction bits and the hidden one
constexpr int kDoubleFractionBits = 52;
constexpr int kDoubleBias = 1023;
constexpr int kCutBits = kDoubleFractionBits + 1 - kMantissaBits;  // 29

}  // namespace

RealEncodeResult encode_real(double value, PackedReal& out) {
  if (!std::isfinite(value)) return RealEncodeResult::not_finite;
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const bool negative = (bits >> 63) != 0;
  const int biased = static_cast<int>((bits >> kDoubleFractionBits) & 0x7FF);
  // Zero, and a double below 2^-1022 that is far below half the smallest.
  if (biased == 0) {
    out.bytes = {0, 0, 0, 0};
    return RealEncodeResult::ok;
  }
  // |value| = significand * 2^(biased - 1023 - 52), significand in [2^52, 2^53).
  const std::uint64_t significand = (bits & ((std::uint64_t{1} << kDoubleFractionBits) - 1)) |
                                    (std::uint64_t{1} << kDoubleFractionBits);
  auto mantissa = static_cast<std::uint32_t>(significand >> kCutBits);
  const std::uint64_t cut = significand & ((std::uint64_t{1} << kCutBits) - 1);
  const std::uint64_t half = std::uint64_t{1} << (kCutBits - 1);
  if (cut > half || (cut == half && (mantissa & 1) != 0)) ++mantissa;
  // A value 1.m * 2^k has exponent byte k + 129.
  int exponent = biased - kDoubleBias + kExponentBias;
  if (mantissa == (std::uint32_t{1} << kMantissaBits)) {  // rounded up to the next power of two
    mantissa >>= 1;
    ++exponent;
  }
  if (exponent > 255) return RealEncodeResult::too_large;
  if (exponent < 1) {
    // Below the smallest stored magnitude 2^-128: the nearer of it and zero;
    // exactly half way goes to zero, the even one.
    if (std::fabs(value) <= 0x1p-129) {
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
