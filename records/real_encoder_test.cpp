#include "records/real_encoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace {

using Bytes = std::array<std::uint8_t, 4>;

struct EncodeCase {
  double value;
  Bytes bytes;
};

TEST(RealEncoder, StoresTheDocumentedExamplesAndRoundsToNearestEven) {
  const EncodeCase cases[] = {
      {108.0, {0x00, 0x00, 0x58, 0x87}},
      {12.25, {0x00, 0x00, 0x44, 0x84}},
      {1.0, {0x00, 0x00, 0x00, 0x81}},
      {-1.5, {0x00, 0x00, 0xC0, 0x81}},
      {0.0, {0, 0, 0, 0}},
      {-0.0, {0, 0, 0, 0}},
      // Half way between 1 and the next value: to the even mantissa, 1.
      {1.0 + std::ldexp(1.0, -24), {0x00, 0x00, 0x00, 0x81}},
      // Half way between odd 1+2^-23 and even 1+2^-22: up to the even one.
      {1.0 + 3 * std::ldexp(1.0, -24), {0x02, 0x00, 0x00, 0x81}},
      // Just above half way: up.
      {1.0 + std::ldexp(1.0, -24) + std::ldexp(1.0, -40), {0x01, 0x00, 0x00, 0x81}},
      // Rounding up past the largest mantissa carries into the exponent.
      {2.0 - std::ldexp(1.0, -25), {0x00, 0x00, 0x00, 0x82}},
      // The extremes of the range; below the smallest, the nearer of it and zero.
      {std::ldexp(1.0, -128), {0x00, 0x00, 0x00, 0x01}},
      {-std::ldexp(1.5, -129), {0x00, 0x00, 0x80, 0x01}},
      {std::ldexp(1.0, -129), {0, 0, 0, 0}},
      {1e-300, {0, 0, 0, 0}},
      {std::ldexp(2.0 - std::ldexp(1.0, -23), 126), {0xFF, 0xFF, 0x7F, 0xFF}},
  };
  for (const auto& c : cases) {
    PackedReal out;
    out.bytes = {0xAA, 0xAA, 0xAA, 0xAA};
    ASSERT_EQ(encode_real(c.value, out), RealEncodeResult::ok) << c.value;
    EXPECT_EQ(out.bytes, c.bytes) << c.value;
  }
}

TEST(RealEncoder, RefusesValuesOutsideTheRangeAndLeavesTheTargetAlone) {
  const struct {
    double value;
    RealEncodeResult result;
  } cases[] = {
      {std::ldexp(1.0, 127), RealEncodeResult::too_large},
      {-std::ldexp(1.0, 127), RealEncodeResult::too_large},
      {std::ldexp(2.0 - std::ldexp(1.0, -24), 126), RealEncodeResult::too_large},  // rounds up past
      {std::numeric_limits<double>::infinity(), RealEncodeResult::not_finite},
      {std::numeric_limits<double>::quiet_NaN(), RealEncodeResult::not_finite},
  };
  for (const auto& c : cases) {
    PackedReal out;
    out.bytes = {1, 2, 3, 4};
    EXPECT_EQ(encode_real(c.value, out), c.result) << c.value;
    EXPECT_EQ(out.bytes, (Bytes{1, 2, 3, 4})) << c.value;
    EXPECT_STRNE(real_encode_problem(c.result), "");
  }
}

TEST(RealEncoder, EveryStoredValueEncodesBackToItsBytes) {
  std::mt19937 random(20240611);
  for (int i = 0; i < 200000; ++i) {
    PackedReal stored;
    const std::uint32_t bits = random();
    for (int b = 0; b < 4; ++b) stored.bytes[b] = static_cast<std::uint8_t>(bits >> (8 * b));
    if (stored.bytes[3] == 0) continue;  // every exponent-0 pattern is zero
    PackedReal again;
    ASSERT_EQ(encode_real(packed_real_value(stored), again), RealEncodeResult::ok);
    ASSERT_EQ(again.bytes, stored.bytes);
  }
}

TEST(RealEncoder, AnyValueLandsWithinHalfAStepOfItself) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> mantissa(1.0, 2.0);
  std::uniform_int_distribution<int> exponent(-128, 125);
  for (int i = 0; i < 200000; ++i) {
    const double magnitude = std::ldexp(mantissa(random), exponent(random));
    const double value = (random() & 1) ? -magnitude : magnitude;
    PackedReal out;
    ASSERT_EQ(encode_real(value, out), RealEncodeResult::ok) << value;
    int e = 0;
    std::frexp(value, &e);
    const double half_step = std::ldexp(1.0, e - 25);
    ASSERT_LE(std::fabs(packed_real_value(out) - value), half_step) << value;
  }
}

}  // namespace
