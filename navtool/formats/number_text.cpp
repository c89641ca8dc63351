// Shortest texts are found by trying: write a candidate, read it back the
// way load does, keep it when it gives the same bytes. That makes the round
// trip hold by construction rather than by an argument about rounding.
#include "navtool/formats/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "navtool/access/record_position.h"

namespace navtool {
namespace {

// Decimals enough for minutes of any exponent: the smallest, 2^-128, over 60
// needs 40 decimals before its first digit and 8 more to pin its mantissa.
constexpr int kPositionDecimalsMax = 60;

// from_chars takes no leading plus sign; a CSV written by hand may have one.
std::string_view without_plus(std::string_view text) {
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
  return text;
}

bool same_bytes(const PackedReal& a, const PackedReal& b) { return a.bytes == b.bytes; }

// True when text reads back as exactly real.
bool reads_back_as(std::string_view text, const PackedReal& real) {
  double value = 0;
  PackedReal again;
  return parse_number(text, value) && encode_real(value, again) == RealEncodeResult::ok &&
         same_bytes(again, real);
}

bool reads_back_as(std::string_view text, std::int16_t whole, const PackedReal& minutes) {
  PositionText position;
  std::int16_t whole_again = 0;
  PackedReal minutes_again;
  return parse_position(text, position) &&
         encode_position(position, whole_again, minutes_again) == RealEncodeResult::ok &&
         whole_again == whole && same_bytes(minutes_again, minutes);
}

bool all_digits(std::string_view text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

bool parse_number(std::string_view text, double& value) {
  text = without_plus(text);
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
  return ec == std::errc() && ptr == end && !text.empty();
}

int number_beyond_double(std::string_view text) {
  text = without_plus(text);
  const char* end = text.data() + text.size();
  double value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
  if (ec != std::errc::result_out_of_range || ptr != end) return 0;
  // from_chars leaves value unset here; strtod tells the two ends apart.
  const double nearest = std::strtod(std::string(text).c_str(), nullptr);
  return std::isinf(nearest) ? 1 : -1;
}

bool parse_integer(std::string_view text, long long& value) {
  text = without_plus(text);
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && !text.empty();
}

bool parse_position(std::string_view text, PositionText& position) {
  std::string_view body = without_plus(text);
  const bool negative = !body.empty() && body[0] == '-';
  if (negative) body.remove_prefix(1);
  const std::size_t point = body.find('.');
  const std::string_view whole_digits = body.substr(0, point);
  const std::string_view fraction_digits =
      point == std::string_view::npos ? std::string_view() : body.substr(point + 1);
  const bool plain = all_digits(whole_digits) && all_digits(fraction_digits) &&
                     !(whole_digits.empty() && fraction_digits.empty());
  if (!plain) {  // an exponent, inf or nan, or no number at all
    double value = 0;
    if (!parse_number(text, value)) return false;
    position.whole = std::isfinite(value) ? std::trunc(value) : value;
    position.fraction = std::isfinite(value) ? value - position.whole : 0;
    return true;
  }
  double whole = 0, fraction = 0;
  if (!whole_digits.empty()) parse_number(whole_digits, whole);
  if (!fraction_digits.empty()) parse_number(body.substr(point), fraction);  // ".ddd"
  position.whole = negative ? -whole : whole;
  position.fraction = negative ? -fraction : fraction;
  return true;
}

bool position_within(const PositionText& position, double limit) {
  const double whole = std::fabs(position.whole);
  return whole < limit || (whole == limit && position.fraction == 0);
}

RealEncodeResult encode_position(const PositionText& position, std::int16_t& whole,
                                 PackedReal& minutes) {
  if (!std::isfinite(position.whole)) return RealEncodeResult::not_finite;
  double truncated = position.whole;
  PackedReal packed;
  const RealEncodeResult result = encode_real(position.fraction * 60.0, packed);
  if (result != RealEncodeResult::ok) return result;
  if (std::fabs(packed_real_value(packed)) >= 60.0) {
    truncated += position.fraction < 0 ? -1.0 : 1.0;
    packed.bytes = {0, 0, 0, 0};
  }
  if (std::fabs(truncated) > 32767.0) return RealEncodeResult::too_large;
  whole = static_cast<std::int16_t>(truncated);
  minutes = packed;
  return RealEncodeResult::ok;
}

std::size_t format_real(const PackedReal& real, char* out) {
  char* const limit = out + kNumberTextMax;
  if (real.bytes[3] == 0) {
    out[0] = '0';
    return 1;
  }
  const double value = packed_real_value(real);
  // A PackedReal has a float's 24-bit mantissa, so float's shortest text is
  // the shortest for it too; the two smallest exponents lie below float's
  // normal range, where only the double holds the value.
  const auto as_float = static_cast<float>(value);
  if (static_cast<double>(as_float) == value) {
    const std::size_t n = std::to_chars(out, limit, as_float).ptr - out;
    if (reads_back_as(std::string_view(out, n), real)) return n;
  }
  return std::to_chars(out, limit, value).ptr - out;  // exact, so it reads back
}

std::size_t format_position(std::int16_t whole, const PackedReal& minutes, char* out) {
  char* const limit = out + kNumberTextMax;
  // Minutes of 60 or more, or of the other sign, are no decimal's: the
  // degrees themselves. The limit of the axis does not matter here.
  const PositionFaults faults =
      position_faults(whole, minutes, std::numeric_limits<double>::infinity());
  if (faults.minutes_to_60 || faults.signs_differ)
    return std::to_chars(out, limit, position_degrees(whole, minutes)).ptr - out;
  const double fraction = packed_real_value(minutes) / 60.0;
  const bool negative = whole < 0 || (whole == 0 && fraction < 0);
  // "-" and the whole degrees, then the digits of the fraction from its point.
  char* const whole_end = std::to_chars(out + (negative ? 1 : 0), limit, std::abs(whole)).ptr;
  if (negative) out[0] = '-';
  std::array<char, kNumberTextMax> digits;
  for (int decimals = 0; decimals <= kPositionDecimalsMax; ++decimals) {
    const char* end = std::to_chars(digits.data(), digits.data() + digits.size(),
                                    std::fabs(fraction), std::chars_format::fixed, decimals)
                          .ptr;
    if (digits[0] != '0') continue;  // rounded up to a whole degree
    const std::size_t tail = static_cast<std::size_t>(end - digits.data()) - 1;  // ".ddd" or ""
    if (whole_end + tail > limit) break;
    std::copy_n(digits.data() + 1, tail, whole_end);
    const std::size_t n = static_cast<std::size_t>(whole_end - out) + tail;
    if (reads_back_as(std::string_view(out, n), whole, minutes)) return n;
  }
  // No decimal of at most kPositionDecimalsMax places gives these bytes
  // back: the degrees themselves.
  return std::to_chars(out, limit, position_degrees(whole, minutes)).ptr - out;
}

}  // namespace navtool
