// The real formats and the record text operations, each a table of cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "records/integer_text.h"
#include "records/packed_real.h"
#include "records/real_text.h"
#include "records/record_text.h"

using namespace std::string_literals;

namespace {

using Bytes4 = std::array<std::uint8_t, 4>;
using Bytes6 = std::array<std::uint8_t, 6>;

TEST(UnpackReal, MovesTheExponentFirstAndZeroFillsTheLowFraction) {
  struct Case {
    Bytes4 packed;
    Bytes6 expanded;
    double value;
  };
  const Case cases[] = {
      {{0x00, 0x00, 0x58, 0x87}, {0x87, 0, 0, 0x00, 0x00, 0x58}, 108.0},
      {{0x00, 0x00, 0x44, 0x84}, {0x84, 0, 0, 0x00, 0x00, 0x44}, 12.25},
      {{0x00, 0x00, 0x00, 0x81}, {0x81, 0, 0, 0x00, 0x00, 0x00}, 1.0},
      {{0x00, 0x00, 0xC0, 0x81}, {0x81, 0, 0, 0x00, 0x00, 0xC0}, -1.5},
      {{0x66, 0xE6, 0x6B, 0x87}, {0x87, 0, 0, 0x66, 0xE6, 0x6B}, 117.94999694824219},
      // Exponent 0 is zero whatever the fraction bytes hold, sign included.
      {{0x12, 0x34, 0xD6, 0x00}, {0x00, 0, 0, 0x12, 0x34, 0xD6}, 0.0},
      // The extremes: 2^-128 and (2 - 2^-23) * 2^126.
      {{0x00, 0x00, 0x00, 0x01}, {0x01, 0, 0, 0x00, 0x00, 0x00}, std::ldexp(1.0, -128)},
      {{0xFF, 0xFF, 0x7F, 0xFF},
       {0xFF, 0, 0, 0xFF, 0xFF, 0x7F},
       std::ldexp(2.0 - std::ldexp(1.0, -23), 126)},
  };
  for (const Case& c : cases) {
    PackedReal packed{c.packed};
    Real48 expanded;
    expanded.bytes.fill(0xAA);
    unpack_real(packed, expanded);
    EXPECT_EQ(expanded.bytes, c.expanded) << c.value;
    EXPECT_EQ(real48_value(expanded), c.value);
    EXPECT_EQ(packed_real_value(packed), c.value);
  }
}

// packed_real_value builds the double from the bits: over every exponent
// and sign, with fractions at both ends and random ones, it is the value of
// the expansion, to the bit (zero's sign too).
TEST(UnpackReal, ThePackedValueIsTheValueOfTheExpansion) {
  std::mt19937 random(5);
  for (int exponent = 0; exponent <= 255; ++exponent) {
    for (int n = 0; n < 40; ++n) {
      const std::uint32_t fraction = n == 0 ? 0 : n == 1 ? 0xFFFFFF : random() & 0xFFFFFF;
      PackedReal packed{
          {static_cast<std::uint8_t>(fraction), static_cast<std::uint8_t>(fraction >> 8),
           static_cast<std::uint8_t>(fraction >> 16), static_cast<std::uint8_t>(exponent)}};
      Real48 expanded;
      unpack_real(packed, expanded);
      EXPECT_EQ(std::bit_cast<std::uint64_t>(packed_real_value(packed)),
                std::bit_cast<std::uint64_t>(real48_value(expanded)))
          << exponent << " " << fraction;
    }
  }
}

TEST(Real48Value, UsesAllThirtyNineFractionBits) {
  EXPECT_EQ(real48_value(Real48{{0x81, 0x01, 0, 0, 0, 0}}), 1.0 + std::ldexp(1.0, -39));
  EXPECT_EQ(real48_value(Real48{{0x81, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}),
            -(2.0 - std::ldexp(1.0, -39)));
}

TEST(FormatFixed, RoundsHalfAwayFromZeroOnTheExactBinaryValue) {
  struct Case {
    double value;
    int decimals;
    int width;
    char pad;
    const char* text;
  };
  const Case cases[] = {
      {12.25, 1, 0, ' ', "12.3"},
      {2.5, 0, 0, ' ', "3"},
      {117.94999694824219, 1, 0, ' ', "117.9"},  // a stored 117.95
      {-2.5, 0, 0, ' ', "-3"},
      {-1.5, 1, 0, ' ', "-1.5"},
      {0.25, 1, 0, ' ', "0.3"},
      {0.5, 0, 0, ' ', "1"},
      {0.49999999999999994, 0, 0, ' ', "0"},
      {0.05000000074505806, 1, 0, ' ', "0.1"},  // a stored 0.05, just above
      {0.44999998807907104, 1, 0, ' ', "0.4"},  // a stored 0.45, just below
      {9.949999809265137, 1, 0, ' ', "9.9"},
      {0.9599999785423279, 1, 0, ' ', "1.0"},     // the carry reaches the integer
      {99.95, 1, 0, ' ', "100.0"},                // the double 99.95 lies above
      {-0.03999999910593033, 1, 0, ' ', "-0.0"},  // negative, rounds to zero
      {0.0, 1, 0, ' ', "0.0"},
      {0.0, 0, 0, ' ', "0"},
      {std::ldexp(1.0, -128), 3, 0, ' ', "0.000"},
      {1.0000000150474662e+30, 0, 0, ' ', "1000000015047466219876688855040"},
      // Right-aligned in a width, never cut.
      {108.0, 1, 5, ' ', "108.0"},
      {12.25, 1, 5, ' ', " 12.3"},
      {1.0, 0, 3, ' ', "  1"},
      {-1.5, 1, 6, ' ', "  -1.5"},
      {1234.5, 1, 4, ' ', "1234.5"},
      // Zero padding goes after the sign.
      {2430.5, 3, 10, '0', "002430.500"},
      {-12.5, 3, 10, '0', "-00012.500"},
  };
  for (const Case& c : cases) {
    char out[kFixedTextMax];
    const std::size_t n = format_fixed(c.value, c.decimals, c.width, c.pad, out);
    EXPECT_EQ(std::string(out, n), c.text) << c.value << " with " << c.decimals << " decimals";
  }
}

// The fixed text laid out by hand from the exact digits: what format_fixed
// writes, however it gets there.
std::string fixed_by_exact_digits(double value, int decimals, int width, char pad) {
  DecimalDigits d;
  exact_decimal(value, d);
  round_decimal(d, d.point + decimals);
  const auto digit_at = [&d](int i) {
    return i >= 0 && i < d.count ? d.digits[static_cast<std::size_t>(i)] : '0';
  };
  std::string text = d.point > 0 ? "" : "0";  // the integer digits, at least one
  for (int i = 0; i < d.point; ++i) text += digit_at(i);
  if (decimals > 0) text += '.';
  for (int i = 0; i < decimals; ++i) text += digit_at(d.point + i);
  const std::size_t length = text.size() + (d.negative ? 1 : 0);
  const std::string padding(length < static_cast<std::size_t>(width) ? width - length : 0, pad);
  if (!d.negative) return padding + text;
  return pad == '0' ? "-" + padding + text : padding + "-" + text;
}

// Over stored reals of every exponent and sign, the decimals and widths a
// listing asks for and both pads: the text is the exact digits' own.
TEST(FormatFixed, EveryStoredRealIsWrittenAsItsExactDigitsGive) {
  std::mt19937 random(11);
  for (int n = 0; n < 100000; ++n) {
    const std::uint32_t bits = random();
    PackedReal packed{{static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                       static_cast<std::uint8_t>(bits >> 16),
                       static_cast<std::uint8_t>(bits >> 24)}};
    const double value = packed_real_value(packed);
    const int decimals = n % 5;
    const int width = n % 7;
    const char pad = n % 11 == 0 ? '0' : ' ';
    char out[kFixedTextMax];
    const std::size_t length = format_fixed(value, decimals, width, pad, out);
    ASSERT_EQ(std::string(out, length), fixed_by_exact_digits(value, decimals, width, pad))
        << value << " with " << decimals << " decimals in " << width;
  }
}

// The listing's own path from a stored real's bits: the exact digits' text
// for every exponent (the halves of each rounding among them, where the
// exponents near the listing's values hold one in every few fractions) and
// for the values past its columns, which take the general path.
TEST(FormatPackedFixed, WritesTheExactDigitsOfEveryStoredReal) {
  std::mt19937 random(12);
  for (int n = 0; n < 200000; ++n) {
    std::uint32_t bits = random();
    // Most of them near the listing's values, 2^-8 to 2^24: the exponents
    // 121 to 153; few fraction bits, so that halves come often.
    if (n % 2 == 0) bits = (bits & 0x00FF0000u) | ((121u + (bits >> 8) % 33) << 24);
    PackedReal packed{{static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                       static_cast<std::uint8_t>(bits >> 16),
                       static_cast<std::uint8_t>(bits >> 24)}};
    const int decimals = n % 5;
    const int width = n % 18;
    char out[kFixedTextMax];
    const std::size_t length = format_packed_fixed(packed, decimals, width, out);
    ASSERT_EQ(std::string(out, length),
              fixed_by_exact_digits(packed_real_value(packed), decimals, width, ' '))
        << std::hex << bits << std::dec << " with " << decimals << " decimals in " << width;
  }
}

// The listing's integer columns: what format_integer writes, from the
// extremes of a stored integer to none at all in widths past and short of
// their digits.
TEST(PutColumn, WritesWhatFormatIntegerWritesForStoredIntegers) {
  for (int value : {0, 1, -1, 9, -9, 10, 99, -100, 126, 999, 1000, -1234, 32767, -32768}) {
    for (int width = 0; width <= 16; ++width) {
      char expected[kIntegerTextMax];
      const std::size_t expected_length = format_integer(value, width, expected);
      char out[kColumnTextMax];
      const std::size_t length = put_column(static_cast<std::uint64_t>(value < 0 ? -value : value),
                                            value < 0, 0, width, out);
      EXPECT_EQ(std::string(out, length), std::string(expected, expected_length))
          << value << " in " << width;
    }
  }
}

TEST(RoundDecimal, KeepsElevenDigitsForTheExponentForm) {
  DecimalDigits d;
  exact_decimal(2430.5, d);
  EXPECT_EQ(std::string(d.digits.data(), d.count), "24305");
  EXPECT_EQ(d.point, 4);
  exact_decimal(2.0 / 3.0, d);  // 0.66666666666666662965923251249478198587894439697265625
  round_decimal(d, 11);
  EXPECT_EQ(std::string(d.digits.data(), d.count), "66666666667");
  EXPECT_EQ(d.point, 0);
  exact_decimal(99999999999.5, d);
  round_decimal(d, 11);
  EXPECT_EQ(std::string(d.digits.data(), d.count), "1");
  EXPECT_EQ(d.point, 12);
}

TEST(FormatInteger, RightAlignsSignedValuesWithoutCutting) {
  struct Case {
    std::int64_t value;
    int width;
    const char* text;
  };
  const Case cases[] = {
      {0, 0, "0"},       {40000, 0, "40000"},
      {-5, 0, "-5"},     {126, 5, "  126"},
      {-118, 3, "-118"}, {-32768, 5, "-32768"},
      {7, 3, "  7"},     {INT64_MIN, 0, "-9223372036854775808"},
  };
  for (const Case& c : cases) {
    char out[kIntegerTextMax];
    EXPECT_EQ(std::string(out, format_integer(c.value, c.width, out)), c.text);
  }
  // Either side of every power of ten, the text is the one std::to_string makes.
  for (std::uint64_t power = 1; power <= 1'000'000'000'000'000'000u; power *= 10) {
    for (const std::uint64_t u : {power - 1, power, power + 1, 2 * power - 1}) {
      const auto value = static_cast<std::int64_t>(u);
      char out[kIntegerTextMax];
      EXPECT_EQ(std::string(out, format_integer(value, 0, out)), std::to_string(value));
      EXPECT_EQ(std::string(out, format_integer(-value, 0, out)), std::to_string(-value));
    }
  }
  char out[kIntegerTextMax];
  EXPECT_EQ(std::string(out, format_integer(INT64_MAX, 0, out)), std::to_string(INT64_MAX));
}

TEST(FormatGrouped, PutsACommaBetweenEachThreeDigits) {
  struct Case {
    std::uint64_t value;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1,000"},
      {32767, "32,767"},
      {621781, "621,781"},
      {1000000, "1,000,000"},
      {UINT64_MAX, "18,446,744,073,709,551,615"},
  };
  for (const Case& c : cases) {
    char out[kIntegerTextMax];
    EXPECT_EQ(std::string(out, format_grouped(c.value, out)), c.text);
  }
}

Text255 text_of(std::string_view s) {
  Text255 t;
  t.assign(s);
  return t;
}

TEST(ToUpperString, ChangesOnlyTheLettersAToZ) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"", ""},
      {"az", "AZ"},
      {"`{@[", "`{@["},  // just outside a..z and A..Z
      {"Mixed 1x,y", "MIXED 1X,Y"},
      {"\xE9\xFF\x80q", "\xE9\xFF\x80Q"},
      {std::string(255, 'a'), std::string(255, 'A')},
  };
  for (const Case& c : cases) {
    const Text255 in = text_of(c.in);
    const Text255 out = to_upper_string(in);
    EXPECT_EQ(out.view(), c.out);
    EXPECT_EQ(in.view(), c.in) << "the argument is taken by value";
  }
}

NavaidRecord record_named(std::string_view name) {
  NavaidRecord rec;
  rec.bytes.fill('Q');
  for (std::size_t i = 0; i < record_field::kNameWidth; ++i)
    rec.bytes[record_field::kName + i] = i < name.size() ? name[i] : ' ';
  return rec;
}

TEST(StateCodeOf, TakesTwoCharactersAfterTheFirstCommaUpperCased) {
  struct Case {
    std::string name;  // padded with spaces to 20
    std::string code;
  };
  const Case cases[] = {
      {"TOWN, il", "IL"},
      {"TOWN,TX", "TX"},
      {"TOWN,   ", ""},
      {"NO COMMA AT ALL", "  "},
      {std::string(19, 'N') + ",", ""},    // comma in position 20
      {std::string(18, 'N') + ",k", "K"},  // comma in position 19
      {"TOWN,a", "A "},
      {"A,b,c", "B,"},        // the first comma counts
      {"X,\0\0Y"s, "\0\0"s},  // only spaces are stripped
      {"X, \xE9q", "\xE9Q"},
  };
  for (const Case& c : cases) {
    const CountedString<2> code = state_code_of(record_named(c.name));
    EXPECT_EQ(code.view(), c.code) << c.name;
  }
}

// A comma at every place of the 20 name characters, among the bytes a
// search of eight bytes at a time could take for one: 0x2D and 0x2B (one
// bit from a comma, and the byte a borrow out of a comma turns to zero),
// 0xAC (a comma with its high bit set), zero bytes, and commas after the
// first. Right after the comma stands 0x2D, then a small letter, so the code
// shows where the comma was taken to be.
TEST(StateCodeOf, FindsTheFirstCommaAtEveryPlaceAmongBytesThatLookLikeOne) {
  constexpr std::size_t kWidth = record_field::kNameWidth;
  const struct {
    const char* title;
    std::uint8_t before, after;  // the bytes before the comma and after its code
  } rows[] = {
      {"0x2D around", 0x2D, 0x2D},  {"0x2B around", 0x2B, 0x2B}, {"0xAC around", 0xAC, 0xAC},
      {"zeros around", 0x00, 0x00}, {"commas after", 0x2D, ','},
  };
  for (const auto& row : rows) {
    for (std::size_t comma = 0; comma < kWidth; ++comma) {
      SCOPED_TRACE(testing::Message() << row.title << ", comma at " << comma);
      // On the heap, just the name: a read past it is caught.
      std::vector<std::uint8_t> bytes(kWidth);
      for (std::size_t i = 0; i < kWidth; ++i) bytes[i] = i < comma ? row.before : row.after;
      bytes[comma] = ',';
      std::string expected;
      if (comma + 1 < kWidth) {
        bytes[comma + 1] = 0x2D;
        expected += '-';
      }
      if (comma + 2 < kWidth) {
        bytes[comma + 2] = 'k';
        expected += 'K';
      }
      EXPECT_EQ(state_code_of_name(bytes.data()).view(), expected);
    }
    // And no comma at all: two spaces.
    std::vector<std::uint8_t> bytes(kWidth);
    for (std::size_t i = 0; i < kWidth; ++i) bytes[i] = row.before;
    EXPECT_EQ(state_code_of_name(bytes.data()).view(), "  ") << row.title;
  }
}

}  // namespace
