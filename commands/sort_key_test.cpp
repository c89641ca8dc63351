#include "commands/sort_key.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "commands/field_letters.h"
#include "commands/sort_item.h"
#include "commands/sort_job.h"
#include "tests/support/navaid_fixtures.h"

namespace {

std::string text_of(std::int16_t degrees, double minutes) {
  const auto text = position_text(degrees, test_support::packed(minutes));
  return std::string(text.begin(), text.end());
}

TEST(PositionTextTest, MinutesPlusHalfAMillionInFixedPoint) {
  struct Row {
    std::int16_t degrees;
    double minutes;
    const char* text;
  };
  const Row rows[] = {
      {0, 0, "500000.000"},
      {40, 30.5, "502430.500"},
      {-32, -8, "498072.000"},  // -1,928 minutes
      {1, 0, "500060.000"},     // 1 and 10 degrees differ
      {10, 0, "500600.000"},
      {0, 0.0625, "500000.063"},  // half a thousandth rounds away from zero
      {0, -0.0625, "499999.938"},
      {0, 0.03125, "500000.031"},
      {0, std::ldexp(1.0, -100), "500000.000"},
      {-8334, 40, "000000.000"},  // exactly 0
      {-8334, 40.0625, "000000.063"},
      {-8334, 40 - std::ldexp(1.0, -11), "000000.000"},  // just below 0
      {-32768, 0, "000000.000"},
      {8333, 20 - std::ldexp(1.0, -11), "999999.999"},  // 999,999.9995117: clamped
      {8333, 19.5, "999999.500"},
      {32767, 0, "999999.999"},
      {0, std::ldexp(1.0, 60), "999999.999"},
      {0, -std::ldexp(1.0, 60), "000000.000"},
      // The smallest minutes that still move a thousandth, and the largest
      // still added rather than clamped at once.
      {0, std::ldexp(3.0, -12), "500000.001"},  // 0.000732421875
      {0, -std::ldexp(3.0, -12), "499999.999"},
      {0, std::ldexp(1.0, -11), "500000.000"},  // 0.00048828125
      {0, -std::ldexp(1.0, -11), "500000.000"},
      {-32768, std::ldexp(1.0, 38), "999999.999"},
      {32767, -std::ldexp(1.0, 38), "000000.000"},
      {0, 60 - std::ldexp(1.0, -11), "500060.000"},  // 500,059.99951171875
      {0, -(60 - std::ldexp(1.0, -11)), "499940.000"},
      {1, -0.0625, "500059.938"},  // 500,059.9375
  };
  for (const Row& row : rows)
    EXPECT_EQ(text_of(row.degrees, row.minutes), row.text)
        << row.degrees << " deg " << row.minutes << " min";
}

// The position text worked out the long way: the value decoded from the
// format's own description, (-1)^s * 2^(e-129) * (1 + f/2^23), the sum put
// over its power of two in one 128-bit integer, divided and rounded half
// up (a negative sum is 0 whichever way it rounds), clamped, and printed.
// REQUIRES: e = 0 or 62 <= e <= 200, where every term fits.
std::string reference_text(std::int16_t degrees, const PackedReal& minutes) {
  const int e = minutes.bytes[3];
  const bool negative = (minutes.bytes[2] & 0x80) != 0;
  const __int128 significand =
      (0x800000 | (minutes.bytes[2] & 0x7F) << 16) | minutes.bytes[1] << 8 | minutes.bytes[0];
  const int power = e - 129 - 23;  // minutes = +-significand * 2^power
  const __int128 whole = (std::int64_t{degrees} * 60 + 500'000) * 1000;
  __int128 thousandths;
  if (e == 0) {
    thousandths = whole;
  } else if (power >= 0) {
    thousandths = whole + (negative ? -1 : 1) * (significand << power) * 1000;
  } else {
    const __int128 one = __int128{1} << -power;
    const __int128 numerator = whole * one + (negative ? -1 : 1) * significand * 1000;
    thousandths = numerator < 0 ? 0 : (numerator + one / 2) / one;
  }
  if (thousandths < 0) thousandths = 0;
  if (thousandths > 999'999'999) thousandths = 999'999'999;
  const auto value = static_cast<long long>(thousandths);
  char text[16];
  std::snprintf(text, sizeof text, "%06lld.%03lld", value / 1000, value % 1000);
  return text;
}

TEST(PositionTextTest, AgreesWithTheLongWayOverRandomReals) {
  std::mt19937_64 random(20240611);
  for (int n = 0; n < 300'000; ++n) {
    PackedReal minutes;
    const std::uint64_t bits = random();
    for (int i = 0; i < 3; ++i) minutes.bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    // Mostly the minutes of real positions and their neighbours, and now
    // and then zero, the tiny and the huge.
    const int spread = static_cast<int>(bits >> 24 & 0xFF);
    minutes.bytes[3] = spread < 8     ? 0
                       : spread < 200 ? static_cast<std::uint8_t>(110 + (bits >> 32) % 40)
                                      : static_cast<std::uint8_t>(62 + (bits >> 32) % 139);
    const auto degrees =
        static_cast<std::int16_t>((bits >> 40 & 1) != 0 ? static_cast<int>((bits >> 48) % 401) - 200
                                                        : static_cast<int>(bits >> 48) - 32768);
    const auto text = position_text(degrees, minutes);
    ASSERT_EQ(std::string(text.begin(), text.end()), reference_text(degrees, minutes))
        << degrees << " deg, minutes bytes " << int{minutes.bytes[0]} << " "
        << int{minutes.bytes[1]} << " " << int{minutes.bytes[2]} << " " << int{minutes.bytes[3]};
  }
}

// The item as the input phase leaves it: the record with one type letter.
void load_item(const NavaidRecord& rec, char type) {
  for (std::size_t i = 0; i < kRecordBytes; ++i) current_item.bytes[i] = rec.bytes[i];
  current_item.bytes[record_field::kFacilityType] = static_cast<std::uint8_t>(type);
  current_item.bytes[record_field::kFacilityType + 1] = ' ';
}

TEST(BuildKeyTest, FieldsInSlotOrderCutTo24) {
  const NavaidRecord rec = test_support::make_record({.ident = "LAX",
                                                      .types = "VT",
                                                      .name = "LOS ANGELES, ca",
                                                      .lat_degrees = 40,
                                                      .lat_minutes = 30.5,
                                                      .lon_degrees = -32,
                                                      .lon_minutes = -8});
  struct Row {
    SortKind kind;
    const char* fields;
    char type;
    std::string key;
  };
  const Row rows[] = {
      {SortKind::kSort, "I", 'V', "LAX  "},
      {SortKind::kSort, "F", 'T', "T "},
      {SortKind::kSort, "S", 'V', "CA"},
      {SortKind::kList, "L", 'V', "502430.500498072.000"},
      {SortKind::kSort, "FSL", 'T', "T CA502430.500498072.000"},  // 24: nothing lost
      {SortKind::kSort, "IL", 'V', "LAX  502430.500498072.00"},   // 25 cut to 24
      {SortKind::kList, "LI", 'V', "502430.500498072.000LAX "},
      {SortKind::kSort, "IIIII", 'V', "LAX  LAX  LAX  LAX  LAX "},
      {SortKind::kList, "S I", 'V', "CALAX  "},
      {SortKind::kSort, "", 'V', ""},
      {SortKind::kUpdateFirst, "L", 'T', "LAX  T "},  // U ignores the fields
      {SortKind::kUpdateMerge, "L", 'V', "LAX  V "},
  };
  for (const Row& row : rows) {
    sort_job.kind = row.kind;
    sort_job.fields = field_letters_of(row.fields);
    load_item(rec, row.type);
    build_key();
    EXPECT_EQ(std::string(item_key(current_item)), row.key)
        << static_cast<int>(row.kind) << " \"" << row.fields << "\"";
  }
}

TEST(BuildKeyTest, StateCodeOfOneCharacterAndNone) {
  sort_job.kind = SortKind::kSort;
  sort_job.fields = field_letters_of("SI");
  const struct {
    const char* name;
    std::string key;
  } rows[] = {
      {"NO COMMA", "  LAX  "},
      {"TOWN,", "LAX  "},
      {"TOWN, k", "K LAX  "},
  };
  for (const auto& row : rows) {
    load_item(test_support::make_record({.ident = "LAX", .name = row.name}), 'V');
    build_key();
    EXPECT_EQ(std::string(item_key(current_item)), row.key) << row.name;
  }
}

// The builder writes the key's own characters and nothing past them: what
// stood after the count before stays, also when the last part is a state
// code shorter than two characters.
TEST(BuildKeyTest, CharactersPastTheCountStayAsTheyWere) {
  sort_job.kind = SortKind::kSort;
  const struct {
    const char* fields;
    const char* name;
    std::string key;
  } rows[] = {
      {"S", "ABCDEFGHIJKLMNOPQRS,", ""},  // the comma ends the name: no code
      {"S", "ABCDEFGHIJKLMNOPQR,x", "X"},
      {"IS", "ABCDEFGHIJKLMNOPQR,x", "LAX  X"},
      {"SSS", "ABCDEFGHIJKLMNOPQR,x", "XXX"},
      {"IF", "TOWN, TX", "LAX  V "},
      {"", "TOWN, TX", ""},
  };
  for (const auto& row : rows) {
    sort_job.fields = field_letters_of(row.fields);
    load_item(test_support::make_record({.ident = "LAX", .name = row.name}), 'V');
    for (std::size_t i = 0; i < kSortKeyCapacity; ++i) current_item.bytes[kItemKeyOffset + i] = '#';
    build_key();
    const std::string all(reinterpret_cast<const char*>(current_item.bytes.data()) + kItemKeyOffset,
                          kSortKeyCapacity);
    EXPECT_EQ(all, row.key + std::string(kSortKeyCapacity - row.key.size(), '#'))
        << row.fields << " " << row.name;
  }
}

}  // namespace
