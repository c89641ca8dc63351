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

#include <array>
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

std::string_view status_text(char status) {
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

// A line under construction. The longest possible line (reals of 39 integer
// digits) is far below the capacity, which leaves every number kFixedTextMax.
struct LineBuffer {
  std::array<char, 1024> chars;
  std::size_t length = 0;
};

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
  void spaces(std::size_t n) {
    std::memset(at, ' ', n);
    at += n;
  }
  void integer(std::int16_t value, int width) {
    const bool negative = value < 0;
    const auto magnitude = static_cast<std::uint64_t>(negative ? -std::int32_t{value} : value);
    at += put_column(magnitude, negative, 0, width, at);
  }
  [[gnu::always_inline]] void real(const PackedReal& value, int decimals, int width) {
    at += format_packed_fixed(value, decimals, width, at);
  }
};

// One instance for each layout, so that every width is a constant.
template <bool printer>
void build_line(const NavaidRecord& rec, LineBuffer& buffer) {
  using namespace record_field;
  const bool printable_only = !printer && platform::console_is_terminal();
  LineWriter line{buffer.chars.data()};
  line.text(status_text(program_state.record_status));
  line.spaces(1);
  line.record_text(record_chars(rec, kIdent, kIdentWidth), printable_only);
  line.spaces(printer ? 2 : 1);
  line.record_text(record_chars(rec, kFacilityType, kFacilityTypeWidth), printable_only);
  line.spaces(1);
  line.spaces((printer ? 21 : 25) - kNameWidth);
  line.record_text(record_chars(rec, kName, kNameWidth), printable_only);
  line.spaces(printer ? 4 : 1);
  line.integer(record_int16(rec, kElevation), 5);
  line.spaces(1);
  line.real(record_real(rec, kFrequency), 1, 5);
  line.spaces(1);
  line.integer(record_int16(rec, kLatDegrees), 3);
  line.text(":");
  line.real(record_real(rec, kLatMinutes), 1, 4);
  line.spaces(1);
  line.integer(record_int16(rec, kLonDegrees), 3);
  line.text(":");
  line.real(record_real(rec, kLonMinutes), 1, 4);
  line.spaces(1);
  line.real(record_real(rec, kVariation), 0, 3);
  line.spaces(1);
  line.record_text(record_chars(rec, kVariationDir, 1), printable_only);
  line.text("\r\n");
  buffer.length = static_cast<std::size_t>(line.at - buffer.chars.data());
}

}  // namespace

void list_record(const NavaidRecord& rec) {
  const char target = program_state.listing_target;
  if (target == 'N') return;
  LineBuffer line;
  if (target == 'P') {
    if (program_state.printer_lines > kLastLineOfPage) {
      platform::printer_write(kPageStart);
      program_state.printer_lines = 0;
    }
    build_line<true>(rec, line);
    platform::printer_write(std::string_view(line.chars.data(), line.length));
    ++program_state.printer_lines;
    return;
  }
  if (!pager_line_wanted()) return;  // the user asked for no more of it
  if (screen_pager.header_due) {
    screen_pager.header_due = false;
    platform::console_write(kScreenHeader);
  }
  build_line<false>(rec, line);
  platform::console_write(std::string_view(line.chars.data(), line.length));
}
