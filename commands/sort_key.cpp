// The position texts are worked out exactly on the stored value in 64-bit
// integers rather than with the shared real printer: adding 500,000 in a
// double would round away the low bits of small minutes and could move a
// rounding at the third decimal.
//
// The key is put together in a local buffer that starts as a copy of the
// item's key characters and goes back whole, so that the characters past
// the count stay as they were and every part is written at full length
// without a test per character.
#include "commands/sort_key.h"

#include <algorithm>
#include <cstring>

#include "commands/field_letters.h"
#include "commands/sort_item.h"
#include "commands/sort_job.h"
#include "platform/program_records.h"
#include "records/record_text.h"

SortItem current_item;

namespace {

platform::ProgramRecord current_item_entry(current_item, "current_item");

// Thousandths of a minute in the largest position text, 999999.999.
constexpr std::int64_t kLargestThousandths = 999'999'999;
// Added to every position so that south and west stay above zero.
constexpr std::int64_t kPositionOffset = 500'000;
// A minutes value m (nonzero) is s * M * 2^-shift with M the 40-bit
// mantissa (24 stored bits and 16 zero bits below them) and
// shift = kShiftBias - exponent.
constexpr int kShiftBias = 129 + 39;
// From this shift on, |m| * 1000 is below half a thousandth (M * 1000 is
// below 2^50), so it cannot move the rounded thousandths of an integer
// number of thousandths: the result is the whole number's.
constexpr int kNegligibleShift = 51;
// The longest part of a key: a latitude and a longitude text.
constexpr std::size_t kLongestPart = 2 * kPositionTextBytes;

std::int64_t clamped(std::int64_t thousandths) {
  return std::clamp(thousandths, std::int64_t{0}, kLargestThousandths);
}

// Thousandths of (whole + minutes), rounded half away from zero and clamped
// to 0..kLargestThousandths. With W = whole * 1000 and x = M * 1000 the
// exact result is floor((W * 2^shift +- x + 2^(shift-1)) / 2^shift), and
// since W * 2^shift is a whole multiple of 2^shift that is
// W + ((+-x + 2^(shift-1)) >> shift), an arithmetic shift being a floor;
// the same as W + (((+-x >> (shift-1)) + 1) >> 1), as floor(floor(y) / 2)
// is floor(y / 2), which takes no shifted one. Every term stays below
// 2^51: no 128-bit work value is needed. A negative sum rounds to a
// negative number or 0, which the clamp makes 0.
std::int64_t rounded_thousandths(std::int64_t whole, const PackedReal& minutes) {
  // The four bytes as one word, read in a single load: the exponent on
  // top, then the sign bit and the 23 stored mantissa bits.
  const std::uint32_t word =
      std::uint32_t{minutes.bytes[0]} | std::uint32_t{minutes.bytes[1]} << 8 |
      std::uint32_t{minutes.bytes[2]} << 16 | std::uint32_t{minutes.bytes[3]} << 24;
  const int exponent = static_cast<int>(word >> 24);
  const int shift = kShiftBias - exponent;
  // Zero minutes (exponent 0) have the largest shift of all.
  if (shift >= kNegligibleShift) return clamped(whole * 1000);
  const bool negative = (word & 0x80'0000) != 0;
  if (shift <= 0) return negative ? 0 : kLargestThousandths;  // |minutes| >= 2^39
  const std::int64_t mantissa = std::int64_t{(word & 0x7F'FFFF) | 0x80'0000} << 16;
  const std::int64_t scaled = negative ? -mantissa * 1000 : mantissa * 1000;
  return clamped(whole * 1000 + (((scaled >> (shift - 1)) + 1) >> 1));
}

// The three digits of every value below 1000 and a point after them.
struct DigitGroups {
  char chars[1000][4];
};
constexpr DigitGroups make_digit_groups() {
  DigitGroups groups{};
  for (int v = 0; v < 1000; ++v) {
    groups.chars[v][0] = static_cast<char>('0' + v / 100);
    groups.chars[v][1] = static_cast<char>('0' + v / 10 % 10);
    groups.chars[v][2] = static_cast<char>('0' + v % 10);
    groups.chars[v][3] = '.';
  }
  return groups;
}
constexpr DigitGroups kDigitGroups = make_digit_groups();

// Writes the ten characters of the position text of degrees * 60 + minutes
// at at. The first group goes as four characters, its point overwritten by
// the second, whose point is the text's.
inline void put_position_text(char* at, std::int16_t degrees, const PackedReal& minutes) {
  const auto value = static_cast<std::uint32_t>(  // below 10^9
      rounded_thousandths(std::int64_t{degrees} * 60 + kPositionOffset, minutes));
  const std::uint32_t whole = value / 1000;  // whole minutes, below 10^6
  const std::uint32_t top = whole / 1000;
  std::memcpy(at, kDigitGroups.chars[top], 4);
  std::memcpy(at + 3, kDigitGroups.chars[whole - top * 1000], 4);
  std::memcpy(at + 7, kDigitGroups.chars[value - whole * 1000], 3);
}

// Writes the whole part of letter at at and returns its length.
std::size_t put_part(char letter, const std::uint8_t* item, char* at) {
  namespace f = record_field;
  switch (slot_field(letter)) {
    case Field::kIdent: std::memcpy(at, item + f::kIdent, f::kIdentWidth); return f::kIdentWidth;
    case Field::kFacilityType:
      std::memcpy(at, item + f::kFacilityType, f::kFacilityTypeWidth);
      return f::kFacilityTypeWidth;
    case Field::kStateCode:
      // Only the code's own characters: a copy of two would change a
      // character past the count when the code is shorter and comes last.
      return put_state_code(item + f::kName, at);
    case Field::kPosition:
      put_position_text(at, int16_at(item, f::kLatDegrees), real_at(item, f::kLatMinutes));
      put_position_text(at + kPositionTextBytes, int16_at(item, f::kLonDegrees),
                        real_at(item, f::kLonMinutes));
      return kLongestPart;
    case Field::kNone: break;
  }
  return 0;  // an empty slot adds nothing
}

}  // namespace

std::array<char, kPositionTextBytes> position_text(std::int16_t degrees,
                                                   const PackedReal& minutes) {
  std::array<char, kPositionTextBytes> text;
  put_position_text(text.data(), degrees, minutes);
  return text;
}

void build_key() {
  namespace f = record_field;
  std::uint8_t* const item = current_item.bytes.data();
  std::size_t count = 0;
  // Room for the longest part after a count just short of the capacity.
  char key[kSortKeyCapacity - 1 + kLongestPart];
  std::memcpy(key, item + kItemKeyOffset, kSortKeyCapacity);
  if (keyed_by_fields(sort_job.kind)) {
    for (char letter : sort_job.fields) {
      if (count >= kSortKeyCapacity) break;
      count += put_part(letter, item, key + count);
    }
    count = std::min(count, kSortKeyCapacity);
  } else {
    count = f::kIdentWidth + f::kFacilityTypeWidth;
    std::memcpy(key, item + f::kIdent, count);
  }
  item[kItemKeyCountOffset] = static_cast<std::uint8_t>(count);
  std::memcpy(item + kItemKeyOffset, key, kSortKeyCapacity);
}
