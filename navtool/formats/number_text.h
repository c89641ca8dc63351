// Decimal text of the record's reals and positions, both ways. What the
// formatters write is the shortest text (fewest characters) that the
// parsers turn back into the very same stored bytes.
//
// A position is stored as whole degrees (int16, truncated toward zero) and
// minutes (a PackedReal carrying the sign of the position), so that
// degrees * 60 + minutes is the position in minutes. Its text is read as
// whole degrees and a fraction apart, so the minutes keep a double's
// precision however many degrees come before them: 58.000000000120785 has
// minutes of 7.2471e-9, which a double of the whole position cannot hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "records/packed_real.h"
#include "records/real_encoder.h"

namespace navtool {

// Room for any text the formatters write.
constexpr std::size_t kNumberTextMax = 80;

// True when the whole of text is one decimal number (an optional sign,
// digits, an optional point and exponent); sets value to the nearest double.
bool parse_number(std::string_view text, double& value);

// parse_number's fast way for the short plain decimals lists are mostly
// made of ("52.558889", "-8", "0.0": a minus or none, digits, a point and
// digits or none, 15 digits at most): true, with value the very double
// parse_number gives; false, value unchanged, for any other text.
bool parse_short_decimal(std::string_view text, double& value);

// For text that parse_number refused: +1 when it is a decimal number too
// large for a double (1e400), -1 when too small to be anything but zero
// (1e-400), 0 when it is no number at all.
int number_beyond_double(std::string_view text);

// True when the whole of text is an integer (an optional sign and digits)
// that fits a long long.
bool parse_integer(std::string_view text, long long& value);

// A position read from text: degrees = whole + fraction, whole a whole
// number, fraction of the same sign (or zero) and below 1 in magnitude.
struct PositionText {
  double whole = 0;
  double fraction = 0;
};

// True when the whole of text is one decimal number; sets position. Plain
// decimals are split at the point; other forms (an exponent, inf, nan) go
// through a double first.
bool parse_position(std::string_view text, PositionText& position);

// True when |whole + fraction| <= limit.
bool position_within(const PositionText& position, double limit);

// Stores a position as truncated degrees and signed minutes; minutes that
// round to 60 carry into the degrees. On a result other than ok nothing is
// stored.
RealEncodeResult encode_position(const PositionText& position, std::int16_t& whole,
                                 PackedReal& minutes);

// Shortest text of a real that reads back to its bytes; returns its length.
// An exponent byte of 0 is zero, written "0".
std::size_t format_real(const PackedReal& real, char* out);

// Shortest text of a position in signed decimal degrees that encode_position
// turns back into the same degrees and minutes bytes. Positions whose
// minutes disagree in sign with the degrees, or reach 60, have no such text
// (record_position.h); they get the shortest text of their degrees.
std::size_t format_position(std::int16_t whole, const PackedReal& minutes, char* out);

}  // namespace navtool
