// The position texts are worked out on the exact stored value in 128-bit
// integers rather than with the shared real printer: adding 500,000 in a
// double would round away the low bits of small minutes and could move a
// rounding at the third decimal.
#include "commands/sort_key.h"

#include <algorithm>
#include <string_view>

#include "commands/sort_fields.h"
#include "commands/sort_item.h"
#include "records/record_text.h"
#include "session/program_state.h"

SortItem current_item;

namespace {

// Thousandths of a minute in the largest position text, 999999.999.
constexpr std::int64_t kLargestThousandths = 999'999'999;
// Added to every position so that south and west stay above zero.
constexpr std::int64_t kPositionOffset = 500'000;
// Real48 fraction bits below the hidden one, and the exponent bias.
constexpr int kFractionBits = 39;
constexpr int kExponentBias = 129;
// Below 2^-kNegligibleShift a minutes value cannot move the rounded
// thousandths of an integer number of minutes, and the shifted sum would
// no longer fit the 128-bit work value.
constexpr int kNegligibleShift = 80;

std::int64_t clamped(std::int64_t thousandths) {
  return std::clamp(thousandths, std::int64_t{0}, kLargestThousandths);
}

// Thousandths of (whole + minutes), rounded half away from zero and clamped
// to 0..kLargestThousandths. minutes is s * m * 2^(e - 129 - 39); the sum
// is scaled by 2^shift so that every bit stays exact.
std::int64_t rounded_thousandths(std::int64_t whole, const Real48& minutes) {
  const int exponent = minutes.bytes[0];
  const int shift = kExponentBias + kFractionBits - exponent;
  if (exponent == 0 || shift > kNegligibleShift) return clamped(whole * 1000);
  const bool negative = (minutes.bytes[5] & 0x80) != 0;
  if (shift <= 0) return negative ? 0 : kLargestThousandths;  // |minutes| >= 2^39
  const std::int64_t mantissa =
      static_cast<std::int64_t>(real48_fraction(minutes)) | std::int64_t{1} << kFractionBits;
  const __int128 unit = static_cast<__int128>(1) << shift;
  const __int128 scaled = static_cast<__int128>(whole * 1000) * unit +
                          (negative ? -1 : 1) * static_cast<__int128>(mantissa * 1000);
  if (scaled < 0) return 0;
  // scaled is not negative here, so the shift divides by unit exactly, and
  // no call to the 128-bit division is made for every position text.
  const __int128 rounded = (scaled + unit / 2) >> shift;
  return static_cast<std::int64_t>(std::min<__int128>(rounded, kLargestThousandths));
}

// Writes value (below 1000) as three digits with leading zeros.
void put_three_digits(char* at, std::uint32_t value) {
  at[0] = static_cast<char>('0' + value / 100);
  at[1] = static_cast<char>('0' + value / 10 % 10);
  at[2] = static_cast<char>('0' + value % 10);
}

// Appends what fits of part. The count is held in a local while the
// characters go in (a reference into the item would be reloaded after every
// character), and they go byte by byte: the parts are texts just written
// byte by byte, which a wide copy would have to wait for.
void append_key(std::string_view part) {
  std::size_t count = current_item.bytes[kItemKeyCount];
  for (char c : part) {
    if (count == kSortKeyCapacity) break;
    current_item.bytes[kItemKeyChars + count++] = static_cast<std::uint8_t>(c);
  }
  current_item.bytes[kItemKeyCount] = static_cast<std::uint8_t>(count);
}

void append_position(const NavaidRecord& rec, std::size_t degrees_at, std::size_t minutes_at) {
  const auto text = position_text(record_int16(rec, degrees_at), record_real(rec, minutes_at));
  append_key(std::string_view(text.data(), text.size()));
}

void append_field(char letter, const NavaidRecord& rec) {
  namespace f = record_field;
  switch (letter) {
    case 'I': append_key(record_chars(rec, f::kIdent, f::kIdentWidth)); break;
    case 'F': append_key(record_chars(rec, f::kFacilityType, f::kFacilityTypeWidth)); break;
    case 'S': append_key(state_code_of(rec).view()); break;
    case 'L':
      append_position(rec, f::kLatDegrees, f::kLatMinutes);
      append_position(rec, f::kLonDegrees, f::kLonMinutes);
      break;
    default: break;  // an empty slot adds nothing
  }
}

}  // namespace

std::array<char, kPositionTextBytes> position_text(std::int16_t degrees,
                                                   const PackedReal& minutes) {
  Real48 expanded;
  unpack_real(minutes, expanded);
  const std::int64_t thousandths =
      rounded_thousandths(std::int64_t{degrees} * 60 + kPositionOffset, expanded);
  // Three groups of three digits, worked out side by side rather than as one
  // chain of nine divisions by ten: two keys per item take this path.
  const auto value = static_cast<std::uint32_t>(thousandths);  // below 10^9
  std::array<char, kPositionTextBytes> text;
  put_three_digits(text.data(), value / 1'000'000);
  put_three_digits(text.data() + 3, value / 1000 % 1000);
  text[6] = '.';
  put_three_digits(text.data() + 7, value % 1000);
  return text;
}

void build_key() {
  namespace f = record_field;
  const NavaidRecord rec = item_record(current_item);
  current_item.bytes[kItemKeyCount] = 0;
  if (program_state.menu_choice == 'S' || program_state.menu_choice == 'L') {
    for (char letter : sort_fields) append_field(letter, rec);
    return;
  }
  append_key(record_chars(rec, f::kIdent, f::kIdentWidth + f::kFacilityTypeWidth));
}
