#include "navtool/formats/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "navtool/access/record_position.h"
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

// The real of the given bytes' parts.
PackedReal packed(std::uint32_t fraction, bool negative, int exponent) {
  PackedReal real;
  real.bytes = {static_cast<std::uint8_t>(fraction & 0xFF),
                static_cast<std::uint8_t>((fraction >> 8) & 0xFF),
                static_cast<std::uint8_t>(((fraction >> 16) & 0x7F) | (negative ? 0x80 : 0)),
                static_cast<std::uint8_t>(exponent)};
  return real;
}

struct TextCase {
  const char* written;  // as a CSV gives it
  const char* shortest;
};

// The fast way for short plain decimals gives the general parser's very
// double, bit for bit, for decimals of every length it takes and the point
// anywhere; and leaves every other text to the general parser.
TEST(NumberText, AShortDecimalIsTheDoubleTheParserGives) {
  std::mt19937_64 random(20260101);
  for (int i = 0; i < 200000; ++i) {
    const int count = 1 + static_cast<int>(random() % 15);
    std::string text = random() % 2 ? "-" : "";
    const int point = static_cast<int>(random() % static_cast<std::uint64_t>(count));
    for (int d = 0; d < count; ++d) {
      if (d == point && d > 0) text += '.';
      text += static_cast<char>('0' + random() % 10);
    }
    double fast = 0, general = 0;
    ASSERT_TRUE(parse_short_decimal(text, fast)) << text;
    ASSERT_TRUE(parse_number(text, general)) << text;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(fast), std::bit_cast<std::uint64_t>(general)) << text;
  }
  for (const char* text : {"", "-", ".5", "5.", "-.5", "+5", "1e5", "1.2.3", "0x10", "--5", " 5",
                           "5 ", "nan", "inf", "1234567890123456", "0.000000000000001"}) {
    double value = 7;
    EXPECT_FALSE(parse_short_decimal(text, value)) << text;
    EXPECT_EQ(value, 7) << text;
  }
  double value = 1;
  ASSERT_TRUE(parse_short_decimal("-0.0", value));
  EXPECT_TRUE(value == 0 && std::signbit(value));
}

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
      // Powers of two, a step below half the step above, and halves, whose
      // roundings to fewer decimals tie: their exact decimals.
      {"16", "16"},
      {"32768", "32768"},
      {"0.5", "0.5"},
      {"-0.25", "-0.25"},
      {"0.001953125", "0.001953125"},
      {"18.5", "18.5"},
      {"-1.5", "-1.5"},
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
      {"-0", "0"},
      // Fewer decimals than a step of the minutes needs: the search passes
      // over none of them, beside the degrees of either end.
      {"52.558889", "52.558889"},
      {"-179.999999", "-179.999999"},
      {"0.25", "0.25"},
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

// The shortest text of a position found by trying one decimal count after
// another, writing the fraction with that many decimals and reading it back
// as load does: the definition the writer's direct method must agree with.
std::string searched_position_text(std::int16_t whole, const PackedReal& minutes) {
  char out[kNumberTextMax];
  char* const limit = out + kNumberTextMax;
  const PositionFaults faults =
      position_faults(whole, minutes, std::numeric_limits<double>::infinity());
  if (faults.minutes_to_60 || faults.signs_differ)
    return std::string(out, std::to_chars(out, limit, position_degrees(whole, minutes)).ptr);
  const double fraction = packed_real_value(minutes) / 60.0;
  const bool negative = whole < 0 || (whole == 0 && fraction < 0);
  char* const whole_end = std::to_chars(out + (negative ? 1 : 0), limit, std::abs(whole)).ptr;
  if (negative) out[0] = '-';
  for (int decimals = 0; decimals <= 60; ++decimals) {
    char digits[kNumberTextMax];
    const char* end = std::to_chars(digits, digits + sizeof digits, std::fabs(fraction),
                                    std::chars_format::fixed, decimals)
                          .ptr;
    if (digits[0] != '0') continue;                                // rounded up to a whole degree
    const auto tail = static_cast<std::size_t>(end - digits) - 1;  // ".ddd" or ""
    std::copy_n(digits + 1, tail, whole_end);
    const std::string text(out, static_cast<std::size_t>(whole_end - out) + tail);
    PositionText position;
    std::int16_t whole_again = 0;
    PackedReal minutes_again;
    if (parse_position(text, position) &&
        encode_position(position, whole_again, minutes_again) == RealEncodeResult::ok &&
        whole_again == whole && minutes_again.bytes == minutes.bytes) {
      return text;
    }
  }
  return std::string(out, std::to_chars(out, limit, position_degrees(whole, minutes)).ptr);
}

// A real's text as the float's shortest text gives it when that reads back,
// the double's otherwise: the definition the writer's quicker way for the
// common magnitudes must agree with.
std::string float_real_text(const PackedReal& real) {
  if (real.bytes[3] == 0) return "0";
  char out[kNumberTextMax];
  const double value = packed_real_value(real);
  const auto as_float = static_cast<float>(value);
  if (static_cast<double>(as_float) == value) {
    const std::string text(out, std::to_chars(out, out + kNumberTextMax, as_float).ptr);
    if (reads_back(text, real)) return text;
  }
  return std::string(out, std::to_chars(out, out + kNumberTextMax, value).ptr);
}

// Over every exponent and sign, fractions at both ends and random ones, and
// the decimals of a few digits that frequencies and variations are: the
// text is the float's.
TEST(NumberText, ARealsTextIsTheFloatsShortestThatReadsBack) {
  std::mt19937 random(1984);
  std::vector<PackedReal> reals;
  for (int exponent = 0; exponent <= 255; ++exponent)
    for (const bool negative : {false, true}) {
      for (const std::uint32_t fraction : {0u, 1u, 0x400000u, 0x7FFFFFu})
        reals.push_back(packed(fraction, negative, exponent));
      for (int n = 0; n < 40; ++n) reals.push_back(packed(random() & 0x7FFFFF, negative, exponent));
    }
  for (int n = 0; n < 20000; ++n) {
    const double value = static_cast<double>(random() % 2000000) / std::pow(10, n % 6) - 1000;
    PackedReal real;
    ASSERT_EQ(encode_real(value, real), RealEncodeResult::ok);
    reals.push_back(real);
  }
  for (const PackedReal& real : reals) {
    ASSERT_EQ(real_text(real), float_real_text(real))
        << int{real.bytes[0]} << " " << int{real.bytes[1]} << " " << int{real.bytes[2]} << " "
        << int{real.bytes[3]};
  }
}

// Over minutes of every exponent (the smallest, those that need all the
// decimals, those at and above 60), fractions at both ends and random ones,
// both signs, minutes a decimal of a few digits gives (the data's kind), the
// halves that round to even, and the zeros a record may hold: the text is
// the searched one, with degrees from none to the most a record holds.
TEST(NumberText, APositionsTextIsTheOneTheSearchByDecimalsFinds) {
  const std::int16_t wholes[] = {0, 1, -1, -122, 179, 32767, -32768};
  std::vector<PackedReal> all_minutes;
  std::mt19937 random(1961);
  for (int exponent = 1; exponent <= 136; ++exponent) {
    for (const bool negative : {false, true}) {
      for (const std::uint32_t fraction : {0u, 1u, 0x400000u, 0x7FFFFEu, 0x7FFFFFu})
        all_minutes.push_back(packed(fraction, negative, exponent));
      for (int n = 0; n < 6; ++n)
        all_minutes.push_back(packed(random() & 0x7FFFFF, negative, exponent));
    }
  }
  for (int n = 0; n < 1000; ++n) {  // a few decimals of a degree, as a list gives them
    const int decimals = 1 + n % 8;
    const double fraction = static_cast<double>(random() % 100000000) / 1e8;
    const double rounded = std::round(fraction * std::pow(10, decimals)) / std::pow(10, decimals);
    PackedReal minutes;
    ASSERT_EQ(encode_real((n % 2 ? -rounded : rounded) * 60.0, minutes), RealEncodeResult::ok);
    all_minutes.push_back(minutes);
  }
  for (int k = -140; k <= 5; ++k)  // 15 and 45 times 2^k: fractions that end in a 5
    for (const double times : {15.0, 45.0, 7.5, 0.9375}) {
      PackedReal minutes;
      ASSERT_EQ(encode_real(std::ldexp(times, k), minutes), RealEncodeResult::ok);
      all_minutes.push_back(minutes);
    }
  all_minutes.push_back(packed(0, false, 0));           // zero
  all_minutes.push_back(packed(0, true, 0));            // zero with the sign bit
  all_minutes.push_back(packed(0x123456, false, 0));    // zero with fraction bytes
  all_minutes.push_back(packed(0x7FFFFF, false, 255));  // the largest
  for (const std::int16_t whole : wholes) {
    for (const PackedReal& minutes : all_minutes) {
      ASSERT_EQ(position_text(whole, minutes), searched_position_text(whole, minutes))
          << whole << " degrees, minutes bytes " << int{minutes.bytes[0]} << " "
          << int{minutes.bytes[1]} << " " << int{minutes.bytes[2]} << " " << int{minutes.bytes[3]};
    }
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
