// The record listing. Each line is built in a fixed buffer and written in
// one call, with its line end.
//
//   item  printer                      screen
//   status text (7 characters, or 6 for a blank status), one space, ident,
//         two spaces                   one space
//   facility_type, one space,
//         name right-aligned in 21     name right-aligned in 25
//         four spaces                  one space
//   elevation (5), " " frequency (5, 1 decimal), " " lat_degrees (3) ":"
//   lat_minutes (4, 1 decimal), " " lon_degrees (3) ":" lon_minutes (4, 1
//   decimal), " " variation (3, no decimals), " ", variation_dir.
// Widths right-align and never cut; character fields go out byte for byte,
// except on a terminal, where every byte of them outside printable ASCII
// shows as "?": a record's bytes must not drive the terminal (set its
// title, clear it, make it answer into the program's input).
#include "session/listing.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/console.h"
#include "platform/printer.h"
#include "records/integer_text.h"
#include "records/real_text.h"
#include "session/program_state.h"
#include "session/screen_pager.h"

namespace {

constexpr std::int16_t kLastLineOfPage = 56;  // printer_lines above it starts a page

// The header's words stand over their columns, which from Elev on are the
// same on printer and screen; on the screen ident, type and name start
// further left.
constexpr std::string_view kPageStart =
    "\f\r\n"
    "Status Ident  T   Name                    "
    " Elev  Freq    Lat      Lon    Var\r\n";
constexpr std::string_view kScreenHeader =
    "Status Ident T       Name                 "
    " Elev  Freq    Lat      Lon    Var\r\n";

constexpr std::string_view status_text(char status) {
  switch (status) {
    case kStatusAdded: return "Added  ";
    case kStatusCopied: return "Copied ";
    case kStatusDeleted: return "Deleted";
    case kStatusOld: return "--Old--";
    case kStatusUpdated: return "Updated";
    case kStatusRefused: return "Refused";
    default: return "      ";
  }
}

// Each status letter's text and the space after it, as the characters of
// a word stored little-endian: one store for the line's first field.
struct StatusWord {
  std::uint64_t word;
  std::size_t length;
};
constexpr auto kStatusWords = [] {
  std::array<StatusWord, 256> words{};
  for (std::size_t letter = 0; letter < words.size(); ++letter) {
    const std::string_view text = status_text(static_cast<char>(letter));
    words[letter] = {0x2020202020202020ull, text.size() + 1};
    for (std::size_t i = 0; i < text.size(); ++i) {
      words[letter].word &= ~(std::uint64_t{0xFF} << (8 * i));
      words[letter].word |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
    }
  }
  return words;
}();
static_assert(std::endian::native == std::endian::little, "a status word is stored as it is");

// "  0" to "999": three characters right-aligned over spaces, and the
// count of digits; and "000" to "999", the last three digits of a larger
// number.
struct SmallNumber {
  char chars[3];
  std::uint8_t digits;
};
template <bool zeros>
constexpr std::array<SmallNumber, 1000> make_small_numbers() {
  std::array<SmallNumber, 1000> numbers{};
  for (std::size_t n = 0; n < numbers.size(); ++n) {
    SmallNumber& small = numbers[n];
    small.digits = static_cast<std::uint8_t>(zeros || n >= 100 ? 3 : n >= 10 ? 2 : 1);
    for (std::size_t i = 0, place = 100; i < 3; ++i, place /= 10)
      small.chars[i] = i + small.digits < 3 ? ' ' : static_cast<char>('0' + n / place % 10);
  }
  return numbers;
}
constexpr auto kSmallNumbers = make_small_numbers<false>();
constexpr auto kLastThreeDigits = make_small_numbers<true>();
static_assert(sizeof(SmallNumber) == 4);

// Room for a line under construction. The longest possible line (reals of
// 39 integer digits) is far below it, which leaves every number
// kFixedTextMax.
constexpr std::size_t kLineRoom = 1024;

// Writes a line's fields one after the other from at. A value of its own
// rather than the buffer's length: the buffer goes to the output, so the
// compiler keeps whatever is in it in memory, and a length there would be
// stored and loaded again at every field.
struct LineWriter {
  char* at;

  void text(std::string_view s) {
    std::memcpy(at, s.data(), s.size());
    at += s.size();
  }
  // Text from the record: each byte below 0x20 or above 0x7E as "?" when
  // printable_only.
  void record_text(std::string_view s, bool printable_only) {
    if (!printable_only) return text(s);
    for (char c : s) {
      const auto byte = static_cast<unsigned char>(c);
      *at++ = byte < 0x20 || byte > 0x7E ? '?' : c;
    }
  }
  void status(char letter) {
    const StatusWord& status = kStatusWords[static_cast<unsigned char>(letter)];
    std::memcpy(at, &status.word, sizeof status.word);
    at += status.length;
  }
  void spaces(std::size_t n) {
    std::memset(at, ' ', n);
    at += n;
  }
  // A number's column as put_column writes it. An integer part below 1000
  // goes in as one store from kSmallNumbers, which may write the character
  // before the column (a space, or a separator the caller writes after)
  // and the one after it (the next field's); with wide, one of 1000 to
  // 99999 as two stores, which may write the space before the column.
  template <int decimals, int width, bool wide = false>
  [[gnu::always_inline]] void column(std::uint64_t magnitude, bool negative) {
    static_assert(decimals <= 1 && width <= 5 && (!wide || (decimals == 0 && width == 5)));
    const std::uint64_t integer = decimals > 0 ? magnitude / 10 : magnitude;
    if (wide && integer >= kSmallNumbers.size() && integer < 100000) {
      const SmallNumber& high = kSmallNumbers[integer / 1000];
      const std::size_t shown = std::max<std::size_t>((negative ? 1 : 0) + high.digits + 3, width);
      std::memset(at, ' ', 8);  // the widest shown: "-99999"
      char* const end = at + shown;
      std::memcpy(end - 6, high.chars, 4);
      std::memcpy(end - 3, kLastThreeDigits[integer % 1000].chars, 4);
      if (negative) end[-4 - static_cast<std::ptrdiff_t>(high.digits)] = '-';
      at = end;
      return;
    }
    if (integer >= kSmallNumbers.size()) {
      at += put_column(magnitude, negative, decimals, width, at);
      return;
    }
    constexpr std::size_t fraction_chars = decimals > 0 ? 2 : 0;
    const SmallNumber& small = kSmallNumbers[integer];
    const std::size_t length = (negative ? 1 : 0) + small.digits + fraction_chars;
    const std::size_t shown = std::max(length, static_cast<std::size_t>(width));
    std::memset(at, ' ', 8);  // the widest shown: "-999.9"
    char* const integer_end = at + shown - fraction_chars;
    std::memcpy(integer_end - 3, small.chars, 4);
    if constexpr (decimals > 0) {
      integer_end[0] = '.';
      integer_end[1] = static_cast<char>('0' + magnitude % 10);
    }
    if (negative) integer_end[-1 - static_cast<std::ptrdiff_t>(small.digits)] = '-';
    at += shown;
  }
  template <int width, bool wide = false>
  [[gnu::always_inline]] void integer(std::int16_t value) {
    const bool negative = value < 0;
    column<0, width, wide>(static_cast<std::uint64_t>(negative ? -std::int32_t{value} : value),
                           negative);
  }
  template <int decimals, int width>
  [[gnu::always_inline]] void real(const PackedReal& value) {
    std::uint64_t rounded = 0;
    bool negative = false;
    if (packed_fixed_scaled(value, decimals, rounded, negative)) {
      column<decimals, width>(rounded, negative);
    } else {
      at += format_packed_fixed(value, decimals, width, at);
    }
  }
};

// Writes rec's line at out and returns its length, the record's text
// shown printable when printable_only (on a terminal). One instance for
// each layout and way, so that every width and the way are constants.
// REQUIRES: out has room for kLineRoom characters.
template <bool printer, bool printable_only = false>
std::size_t build_line(const NavaidRecord& rec, char* out) {
  using namespace record_field;
  LineWriter line{out};
  line.status(program_state.record_status);
  line.record_text(record_chars(rec, kIdent, kIdentWidth), printable_only);
  line.spaces(printer ? 2 : 1);
  line.record_text(record_chars(rec, kFacilityType, kFacilityTypeWidth), printable_only);
  line.spaces(1);
  line.spaces((printer ? 21 : 25) - kNameWidth);
  line.record_text(record_chars(rec, kName, kNameWidth), printable_only);
  line.spaces(printer ? 4 : 1);
  line.integer<5, true>(record_int16(rec, kElevation));  // after spaces
  line.spaces(1);
  line.real<1, 5>(record_real(rec, kFrequency));
  line.spaces(1);
  line.integer<3>(record_int16(rec, kLatDegrees));
  // The minutes' column may write the character before it: the colon
  // goes in after it.
  char* colon = line.at++;
  line.real<1, 4>(record_real(rec, kLatMinutes));
  *colon = ':';
  line.spaces(1);
  line.integer<3>(record_int16(rec, kLonDegrees));
  colon = line.at++;
  line.real<1, 4>(record_real(rec, kLonMinutes));
  *colon = ':';
  line.spaces(1);
  line.real<0, 3>(record_real(rec, kVariation));
  line.spaces(1);
  line.record_text(record_chars(rec, kVariationDir, 1), printable_only);
  line.text("\r\n");
  return static_cast<std::size_t>(line.at - out);
}

}  // namespace

void list_record(const NavaidRecord& rec) {
  const char target = program_state.listing_target;
  if (target == 'N') return;
  if (target == 'P') {
    if (program_state.printer_lines > kLastLineOfPage) {
      platform::printer_write(kPageStart);
      program_state.printer_lines = 0;
    }
    std::array<char, kLineRoom> line;
    const std::size_t length = build_line<true>(rec, line.data());
    platform::printer_write(std::string_view(line.data(), length));
    ++program_state.printer_lines;
    return;
  }
  if (!pager_line_wanted()) return;  // the user asked for no more of it
  if (screen_pager.header_due) {
    screen_pager.header_due = false;
    platform::console_write(kScreenHeader);
  }
  // Built in the console's own buffer: no copy.
  char* const out = platform::console_reserve(kLineRoom);
  platform::console_commit(platform::console_is_terminal() ? build_line<false, true>(rec, out)
                                                           : build_line<false>(rec, out));
}
