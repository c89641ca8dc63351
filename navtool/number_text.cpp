// Shortest texts are found by trying: write a candidate, read it back the
// way load does, keep it when it gives the same bytes. That makes the round
// trip hold by construction rather than by an argument about rounding.
#include "navtool/number_text.h"

#include <charconv>
#include <cmath>

namespace navtool {
namespace {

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
  double value = 0;
  std::int16_t whole_again = 0;
  PackedReal minutes_again;
  return parse_number(text, value) &&
         encode_position(value, whole_again, minutes_again) == RealEncodeResult::ok &&
         whole_again == whole && same_bytes(minutes_again, minutes);
}

}  // namespace

bool parse_number(std::string_view text, double& value) {
  text = without_plus(text);
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
  return ec == std::errc() && ptr == end && !text.empty();
}

bool parse_integer(std::string_view text, long long& value) {
  text = without_plus(text);
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && !text.empty();
}

RealEncodeResult encode_position(double degrees, std::int16_t& whole, PackedReal& minutes) {
  if (!std::isfinite(degrees)) return RealEncodeResult::not_finite;
  double truncated = std::trunc(degrees);
  PackedReal packed;
  // degrees - truncated is exact; the sign of the position stays on it.
  const RealEncodeResult result = encode_real((degrees - truncated) * 60.0, packed);
  if (result != RealEncodeResult::ok) return result;
  if (std::fabs(packed_real_value(packed)) >= 60.0) {
    truncated += degrees < 0 ? -1.0 : 1.0;
    packed.bytes = {0, 0, 0, 0};
  }
  if (std::fabs(truncated) > 32767.0) return RealEncodeResult::too_large;
  whole = static_cast<std::int16_t>(truncated);
  minutes = packed;
  return RealEncodeResult::ok;
}

double position_value(std::int16_t whole, const PackedReal& minutes) {
  return (whole * 60.0 + packed_real_value(minutes)) / 60.0;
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
  const double value = position_value(whole, minutes);
  for (int decimals = 0; decimals <= 17; ++decimals) {
    const std::size_t n =
        std::to_chars(out, limit, value, std::chars_format::fixed, decimals).ptr - out;
    if (reads_back_as(std::string_view(out, n), whole, minutes)) return n;
  }
  return std::to_chars(out, limit, value).ptr - out;
}

}  // namespace navtool
