#include "navtool/formats/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "records/real_encoder.h"

namespace navtool {
namespace {

std::string real_text(const PackedReal& real) {
  char text[kNumberTextMax];
  return std::string(text, format_real(real, text));
}

std::string position_text(std::int16_t whole, const PackedReal& minutes) {
  char text[kNumberTextMax];
  return std::string(text, format_position(whole, minutes, text));
}

bool reads_back(const std::string& text, const PackedReal& real) {
  double value = 0;
  PackedReal again;
  return parse_number(text, value) && encode_real(value, again) == RealEncodeResult::ok &&
         again.bytes == real.bytes;
}

struct TextCase {
  const char* written;  // as a CSV gives it
  const char* shortest;
};

TEST(NumberText, ARealIsWrittenInTheFewestDigitsThatGiveItsBytesBack) {
  const TextCase cases[] = {
      {"116.8", "116.8"},
      {"116.80", "116.8"},
      {"-122.5", "-122.5"},
      {"0.1", "0.1"},
      {"1E3", "1000"},
      {"+12.25", "12.25"},
      {"0.0", "0"},
      {"-0", "0"},
      // Beyond the 24 bits of the mantissa: the stored value, not the text.
      {"3.14159265358979", "3.1415927"},
      {"16777217", "16777216"},
      {"1e38", "1e+38"},
  };
  for (const TextCase& c : cases) {
    double value = 0;
    PackedReal real;
    ASSERT_TRUE(parse_number(c.written, value)) << c.written;
    ASSERT_EQ(encode_real(value, real), RealEncodeResult::ok) << c.written;
    EXPECT_EQ(real_text(real), c.shortest) << c.written;
  }
}

// Over random reals of every exponent: the text reads back to the same
// bytes, and from exponent 3 up (a float's normal range) one significant
// digit fewer never does. Whole numbers are written with all their digits,
// which no form with fewer characters undercuts.
TEST(NumberText, EveryRealReadsBackAndNoShorterTextWould) {
  std::mt19937 random(20240611);
  for (int n = 0; n < 20000; ++n) {
    PackedReal real;
    for (auto& byte : real.bytes) byte = static_cast<std::uint8_t>(random());
    if (real.bytes[3] == 0) continue;
    const std::string text = real_text(real);
    ASSERT_TRUE(reads_back(text, real)) << text;
    if (real.bytes[3] < 3 || text.find_first_of(".e") == std::string::npos) continue;
    std::string digits;  // the significant ones
    for (char c : text.substr(0, text.find('e')))
      if (c >= '0' && c <= '9' && (!digits.empty() || c != '0')) digits += c;
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    if (digits.size() < 2) continue;
    char shorter[kNumberTextMax];
    std::snprintf(shorter, sizeof shorter, "%.*e", static_cast<int>(digits.size()) - 2,
                  packed_real_value(real));
    EXPECT_FALSE(reads_back(shorter, real)) << text << " against " << shorter;
  }
}

TEST(NumberText, APositionIsWrittenInTheFewestDecimalsThatGiveItsBytesBack) {
  const TextCase cases[] = {
      {"47.5", "47.5"},
      {"-122.25", "-122.25"},
      {"12.000", "12"},
      {"1e1", "10"},
      {"+45", "45"},
      {"180", "180"},
      {"-90", "-90"},
      // No whole degrees: the sign rides on the minutes.
      {"-0.5", "-0.5"},
      {"0", "0"},
      // 20 minutes need eight decimals of a third to round to them.
      {"33.3333333333", "33.33333333"},
      // Minutes of 7.2471e-9, which a double of the whole position loses.
      {"58.000000000120785", "58.000000000120785"},
      // Minutes that round to 60 carry into the degrees.
      {"10.99999999999999", "11"},
      {"-10.99999999999999", "-11"},
  };
  for (const TextCase& c : cases) {
    PositionText position;
    std::int16_t whole = 0;
    PackedReal minutes;
    ASSERT_TRUE(parse_position(c.written, position)) << c.written;
    ASSERT_EQ(encode_position(position, whole, minutes), RealEncodeResult::ok) << c.written;
    EXPECT_EQ(position_text(whole, minutes), c.shortest) << c.written;
  }
}

TEST(NumberText, PositionsNoTextGivesBackAreWrittenAsTheirValue) {
  struct Stored {
    std::int16_t whole;
    double minutes;
    const char* text;
  };
  const Stored cases[] = {
      {5, -30, "4.5"},   // minutes of the other sign
      {5, 60, "6"},      // minutes of 60
      {-5, 90, "-3.5"},  // both
  };
  for (const Stored& c : cases) {
    PackedReal minutes;
    ASSERT_EQ(encode_real(c.minutes, minutes), RealEncodeResult::ok);
    EXPECT_EQ(position_text(c.whole, minutes), c.text) << c.whole << " " << c.minutes;
  }
}

TEST(NumberText, EveryPositionOfTheGlobeReadsBackToItsBytes) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> degrees(-180, 180);
  for (int n = 0; n < 20000; ++n) {
    const auto whole = static_cast<std::int16_t>(degrees(random));
    PackedReal minutes;
    for (auto& byte : minutes.bytes) byte = static_cast<std::uint8_t>(random());
    minutes.bytes[3] = static_cast<std::uint8_t>(minutes.bytes[3] % 135);  // below 64
    // The sign of the degrees, or either when there are none; below 60.
    if (whole != 0) minutes.bytes[2] = (minutes.bytes[2] & 0x7F) | (whole < 0 ? 0x80 : 0);
    if (minutes.bytes[3] == 0) minutes.bytes = {0, 0, 0, 0};  // zero as stored
    if (std::fabs(packed_real_value(minutes)) >= 60) continue;
    const std::string text = position_text(whole, minutes);
    PositionText position;
    std::int16_t whole_again = 0;
    PackedReal minutes_again;
    ASSERT_TRUE(parse_position(text, position)) << text;
    ASSERT_EQ(encode_position(position, whole_again, minutes_again), RealEncodeResult::ok) << text;
    EXPECT_EQ(whole_again, whole) << text;
    EXPECT_EQ(minutes_again.bytes, minutes.bytes) << text;
  }
}

}  // namespace
}  // namespace navtool
