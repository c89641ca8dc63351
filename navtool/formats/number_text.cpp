// A shortest text is the first candidate that reads back the way load reads
// it to the same bytes, so the round trip holds by construction rather than
// by an argument about rounding. The candidates are the value rounded to 0,
// 1, 2, ... decimals (half to even, as a fixed-point text of the double is):
// for a position its fraction of a degree, for a real of the magnitudes
// frequencies and variations have the real itself (any other real takes
// the float's shortest text). They are worked out exactly from the binary
// digits, and each is read back by the parser's own arithmetic (a decimal of
// at most 15 digits is the quotient of two exact doubles), so no text is
// written or parsed until the one that is kept.
#include "navtool/formats/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "navtool/access/record_position.h"
#include "records/integer_text.h"
#include "records/real_text.h"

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

bool all_digits(std::string_view text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// What encode_real decides for the doubles near one real, worked out once
// for the many candidates of its text: a double is stored as the real when
// it lies within half a step of it (a quarter below a power of two, whose
// step below is half as large), a double exactly that far when the real's
// last bit is 0. Differences of doubles this close are exact.
struct StoredReach {
  double magnitude = 0;         // of the real
  double above = 0, below = 0;  // how far a double may lie either way
  bool ties = false;            // a double exactly that far is stored as the real
  bool negative = false;        // the real's sign
};

// The smallest exponent byte stored_reach takes: below it encode_real
// stores what lies between half the smallest magnitude and it as the
// smallest, not by its step.
constexpr int kReachExponentMin = 2;

// REQUIRES: real's exponent byte >= kReachExponentMin.
StoredReach stored_reach(const PackedReal& real) {
  const int exponent = real.bytes[3];
  const std::uint32_t fraction = (std::uint32_t{real.bytes[2] & 0x7Fu} << 16) |
                                 (std::uint32_t{real.bytes[1]} << 8) | real.bytes[0];
  // A step is 2^(exponent - 129 - 23); half of it has the double exponent below.
  const double half = std::bit_cast<double>(std::uint64_t(exponent - 129 - 24 + 1023) << 52);
  StoredReach reach;
  reach.magnitude = std::fabs(packed_real_value(real));
  reach.above = half;
  reach.below = fraction == 0 ? half / 2 : half;
  reach.ties = (fraction & 1) == 0;
  reach.negative = (real.bytes[2] & 0x80) != 0;
  return reach;
}

// True when encode_real stores magnitude, given the sign negative, as the
// real of reach: what encoding it and comparing the bytes tells.
bool stored_as(const StoredReach& reach, double magnitude, bool negative) {
  const double off = magnitude - reach.magnitude;
  if (negative != reach.negative) return false;
  if (off >= 0) return off < reach.above || (off == reach.above && reach.ties);
  return -off < reach.below || (-off == reach.below && reach.ties);
}

// True when a fraction of a degree read back as value gives minutes: the
// arithmetic of encode_position on a text of whole degrees and a fraction.
// reach is that of minutes when its exponent allows one, else nullptr.
bool fraction_reads_back(double value, bool negative, const PackedReal& minutes,
                         const StoredReach* reach) {
  if (reach != nullptr) return stored_as(*reach, value * 60.0, negative);
  PackedReal again;
  return encode_real((negative ? -value : value) * 60.0, again) == RealEncodeResult::ok &&
         same_bytes(again, minutes);
}

// Up to this many decimals a rounding and 10^decimals are exact doubles
// (10^15 < 2^53), so the parser's double of the text is their quotient.
constexpr int kQuotientDecimalsMax = 15;

constexpr std::array<std::uint64_t, kQuotientDecimalsMax + 1> kPowersOfTen = [] {
  std::array<std::uint64_t, kQuotientDecimalsMax + 1> powers{};
  std::uint64_t power = 1;
  for (auto& p : powers) {
    p = power;
    power *= 10;
  }
  return powers;
}();

// The same powers as doubles, and a rounding below 2^53 as the double it
// is (a signed conversion, which takes fewer steps than an unsigned one).
constexpr std::array<double, kQuotientDecimalsMax + 1> kPowersOfTenReal = [] {
  std::array<double, kQuotientDecimalsMax + 1> powers{};
  for (std::size_t i = 0; i < powers.size(); ++i) powers[i] = static_cast<double>(kPowersOfTen[i]);
  return powers;
}();
double exact_double(std::uint64_t rounded) {
  return static_cast<double>(static_cast<std::int64_t>(rounded));
}

// For minutes of each exponent byte, decimals enough that a unit of the
// last is no more than a step of the minutes over 60 (how far a rounding
// of a fraction of a degree may lie from it and read back), or one more
// than kQuotientDecimalsMax for none: the window of first_near_decimals
// then holds a few integers. Any count gives the same texts.
constexpr std::array<std::int8_t, 256> kNearDecimals = [] {
  std::array<std::int8_t, 256> table{};
  for (int exponent = 0; exponent < 256; ++exponent) {
    double near = 1.0 / 60;  // 2^(exponent - 152) / 60
    for (int i = exponent; i < 152; ++i) near /= 2;
    for (int i = 152; i < exponent; ++i) near *= 2;
    int decimals = 0;
    for (double unit = 1; decimals <= kQuotientDecimalsMax && unit > near; unit /= 10) ++decimals;
    table[static_cast<std::size_t>(exponent)] = static_cast<std::int8_t>(decimals);
  }
  return table;
}();

// The fewest decimals a rounding of fraction within near of it can have,
// or fewer: such a decimal, times 10^D, is an integer of the window
// (fraction - near, fraction + near) * 10^D with a zero at its end for each
// decimal it has fewer than D. The window is widened by one either way for
// the rounding of its doubles, a unit of 10^-D, more than the rounding of
// a quotient; so a rounding with fewer decimals lies farther than near.
int first_near_decimals(double fraction, double near, int decimals) {
  if (decimals > kQuotientDecimalsMax) return 1;
  const double scale = kPowersOfTenReal[static_cast<std::size_t>(decimals)];
  const double lowest = (fraction - near) * scale - 1;
  auto low = lowest > 0 ? static_cast<std::uint64_t>(lowest) : 0;
  auto high = static_cast<std::uint64_t>((fraction + near) * scale) + 1;
  int zeros = 0;
  // The window at 10^-(D - zeros) as ceilings and floors; a multiple of
  // ten more in it is a zero more.
  for (; zeros < decimals; ++zeros) {
    low = (low + 9) / 10;
    high /= 10;
    if (high < low) break;
  }
  return std::max(1, decimals - zeros);
}

// The roundings of fraction = mantissa * 2^-shift to 1 to 15 decimals, in
// 64-bit integers: the digits come one at a time from the rest below the
// point, and the rest tells the rounding, half to even. Writes the digits
// of the first that reads back at digits and returns how many; 0 for none.
// REQUIRES: fraction < 1 with shift <= 60, so that ten times the rest fits.
int shortest_by_quotients(double fraction, bool negative, const PackedReal& minutes,
                          const StoredReach* reach, char* digits) {
  const auto bits = std::bit_cast<std::uint64_t>(fraction);
  const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int shift = 1075 - static_cast<int>(bits >> 52);
  const std::uint64_t unit = std::uint64_t{1} << shift, half = unit >> 1;
  // Reading back allows half a step of the minutes (their last fraction
  // bit): a rounding farther than a whole step over 60 from the fraction is
  // passed over without the encoder.
  const double near =
      std::bit_cast<double>(std::uint64_t(minutes.bytes[3] - 129 - 23 + 1023) << 52) / 60.0;
  // The roundings with fewer decimals than first lie too far to read back:
  // the digits start there, fraction * 10^(first - 1) in 128 bits.
  const int first =
      first_near_decimals(fraction, near, kNearDecimals[std::size_t{minutes.bytes[3]}]);
  const unsigned __int128 scaled =
      static_cast<unsigned __int128>(mantissa) * kPowersOfTen[static_cast<std::size_t>(first) - 1];
  std::uint64_t truncated = static_cast<std::uint64_t>(scaled >> shift);
  std::uint64_t rest = static_cast<std::uint64_t>(scaled) & (unit - 1);
  for (int decimals = first; decimals <= kQuotientDecimalsMax; ++decimals) {
    rest *= 10;
    truncated = truncated * 10 + (rest >> shift);
    rest &= unit - 1;
    const bool up = rest > half || (rest == half && (truncated & 1) != 0);
    const std::uint64_t rounded = truncated + (up ? 1 : 0);
    const auto at = static_cast<std::size_t>(decimals);
    if (rounded == kPowersOfTen[at]) continue;  // a whole degree
    const double value = exact_double(rounded) / kPowersOfTenReal[at];
    if (std::fabs(value - fraction) <= near &&
        fraction_reads_back(value, negative, minutes, reach)) {
      put_decimal_digits(rounded, decimals, digits);
      return decimals;
    }
  }
  return 0;
}

// The decimals a real's fast text may have: a rounding of a real below
// 2^16 to 11 decimals is below 2^53, an exact double.
constexpr int kRealDecimalsMax = 11;

// The float's shortest text of a real from 2^-9 up to 2^16, worked out as a
// position's is: the roundings to 0, 1, 2, ... decimals, the first that
// reads back. The texts that read back to such a real lie within half a
// step either side of it, so each decimal count has one rounding worth
// trying, the nearest, and the fewest decimals are the fewest digits; at
// these magnitudes the float's shortest text is fixed-point, never shorter
// with an exponent. A power of two, whose step below is half the step
// above, has its exact text, at most 9 decimals, as its shortest: a
// rounding with fewer decimals lies a unit of its last place or more from
// it, farther than half a step. Reading back here goes through a double as
// load's does, where the float's own parse does not; the two part only on
// a double half way between two reals, and that, a rounding tie near
// enough to read back and every other real return 0, for the float's own
// text. Otherwise writes the text at out and returns its length.
std::size_t real_by_quotients(const PackedReal& real, char* out) {
  const int exponent = real.bytes[3];  // the magnitude is in [2^(exponent-129), 2^(exponent-128))
  if (exponent < 129 - 9 || exponent > 128 + 16) return 0;
  const std::uint32_t fraction = (std::uint32_t{real.bytes[2] & 0x7Fu} << 16) |
                                 (std::uint32_t{real.bytes[1]} << 8) | real.bytes[0];
  const StoredReach reach = stored_reach(real);
  // magnitude = (2^23 + fraction) * 2^-shift, shift from 8 to 32.
  const int shift = 152 - exponent;
  const std::uint64_t unit = std::uint64_t{1} << shift, half = unit >> 1;
  const double step = std::bit_cast<double>(std::uint64_t(exponent - 152 + 1023) << 52);
  const std::uint64_t mantissa = (std::uint64_t{1} << 23) | fraction;
  std::uint64_t truncated = mantissa >> shift, rest = mantissa & (unit - 1);
  for (int decimals = 0;;) {
    const auto at = static_cast<std::size_t>(decimals);
    // A tie: which one the float's text takes is its own, when the two lie
    // within a step (half a unit of the last place, 10^-decimals / 2, is at
    // most 2^-shift); farther, neither reads back.
    if (rest == half && unit <= 2 * kPowersOfTen[at]) return 0;
    const std::uint64_t rounded = truncated + (rest > half ? 1 : 0);
    const double value = exact_double(rounded) / kPowersOfTenReal[at];
    if (std::fabs(value - reach.magnitude) <= step) {
      // The 29 bits below a real's 24 are 1 and then zeros: half way.
      const auto bits = std::bit_cast<std::uint64_t>(value);
      if ((bits & ((std::uint64_t{1} << 29) - 1)) == (std::uint64_t{1} << 28)) return 0;
      if (stored_as(reach, value, reach.negative)) {
        char* end = out;
        if (reach.negative) *end++ = '-';
        const std::uint64_t power = kPowersOfTen[at];
        end = std::to_chars(end, out + kNumberTextMax, rounded / power).ptr;
        if (decimals == 0) return static_cast<std::size_t>(end - out);
        *end++ = '.';
        put_decimal_digits(rounded % power, decimals, end);
        return static_cast<std::size_t>(end + decimals - out);
      }
    }
    if (++decimals > kRealDecimalsMax) return 0;
    rest *= 10;
    truncated = truncated * 10 + (rest >> shift);
    rest &= unit - 1;
  }
}

// The roundings from first decimals on, from the fraction's exact decimal
// digits, each read back by the parser: the long texts of the smallest
// minutes, which few positions have. Writes the digits of the first that
// reads back at digits and returns how many; 0 for none.
int shortest_by_digits(double fraction, bool negative, const PackedReal& minutes,
                       const StoredReach* reach, int first, char* digits) {
  DecimalDigits exact;
  exact_decimal(fraction, exact);
  // Digit i after the point (from 1); the expansion ends in a digit other than 0.
  auto digit = [&exact](int i) {
    const int at = i - 1 + exact.point;
    return at >= 0 && at < exact.count ? exact.digits[static_cast<std::size_t>(at)] : '0';
  };
  std::array<char, kPositionDecimalsMax + 1> candidate;  // '.' and the decimals
  candidate[0] = '.';
  for (int decimals = first; decimals <= kPositionDecimalsMax; ++decimals) {
    for (int i = 1; i <= decimals; ++i) candidate[static_cast<std::size_t>(i)] = digit(i);
    const char next = digit(decimals + 1);
    const bool more = decimals + exact.point < exact.count - 1;  // a digit after next
    const bool up = next > '5' || (next == '5' && (more || (digit(decimals) - '0') % 2 != 0));
    int i = decimals;
    if (up) {
      while (i >= 1 && candidate[static_cast<std::size_t>(i)] == '9')
        candidate[static_cast<std::size_t>(i--)] = '0';
      if (i == 0) continue;  // a whole degree
      ++candidate[static_cast<std::size_t>(i)];
    }
    double value = 0;
    parse_number(std::string_view(candidate.data(), static_cast<std::size_t>(decimals) + 1), value);
    if (fraction_reads_back(value, negative, minutes, reach)) {
      std::copy_n(candidate.data() + 1, decimals, digits);
      return decimals;
    }
  }
  return 0;
}

// The shortest decimals of fraction, the magnitude of a position's
// fraction of a degree, that read back to minutes: written at digits, and
// how many they are (0 when no rounding to kPositionDecimalsMax decimals
// or fewer reads back).
// REQUIRES: 0 < fraction < 1.
int shortest_fraction(double fraction, bool negative, const PackedReal& minutes, char* digits) {
  StoredReach reach;
  const bool reached = minutes.bytes[3] >= kReachExponentMin;
  if (reached) reach = stored_reach(minutes);
  const StoredReach* const by = reached ? &reach : nullptr;
  int first = 1;
  if (std::bit_cast<std::uint64_t>(fraction) >> 52 >= 1075 - 60) {  // from 2^-8 up
    if (const int decimals = shortest_by_quotients(fraction, negative, minutes, by, digits))
      return decimals;
    first = kQuotientDecimalsMax + 1;
  }
  return shortest_by_digits(fraction, negative, minutes, by, first, digits);
}

// Up to this many digits a number and 10^digits are exact doubles (10^15 <
// 2^53): the quotient of the two, rounded once, is the double nearest the
// decimal, as the general parser gives it.
constexpr std::size_t kShortDecimalDigits = 15;
constexpr std::array<double, kShortDecimalDigits + 1> kTensPowers = [] {
  std::array<double, kShortDecimalDigits + 1> powers{};
  double power = 1;
  for (double& p : powers) p = power, power *= 10;
  return powers;
}();

}  // namespace

bool parse_short_decimal(std::string_view text, double& value) {
  const char* at = text.data();
  const char* const end = at + text.size();
  const bool negative = at != end && *at == '-';
  if (negative) ++at;
  std::uint64_t digits = 0;
  std::size_t count = 0, decimals = 0;
  bool point = false;
  for (; at != end; ++at) {
    if (*at >= '0' && *at <= '9') {
      digits = digits * 10 + static_cast<std::uint64_t>(*at - '0');
      ++count;
      decimals += point ? 1 : 0;
    } else if (*at == '.' && !point && count > 0) {
      point = true;
    } else {
      return false;
    }
  }
  if (count == 0 || count > kShortDecimalDigits || (point && decimals == 0)) return false;
  value = static_cast<double>(digits) / kTensPowers[decimals];
  if (negative) value = -value;
  return true;
}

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
  if (const std::size_t n = real_by_quotients(real, out); n != 0) return n;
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
  // Minutes of 60 or more, or of the other sign, are no decimal's, nor a
  // zero stored with other bytes than four zeros, nor anything with -32768
  // degrees, which reads back as too large: the degrees themselves. The
  // limit of the axis does not matter here.
  const PositionFaults faults =
      position_faults(whole, minutes, std::numeric_limits<double>::infinity());
  const double minutes_value = packed_real_value(minutes);
  const bool zero =
      (minutes.bytes[0] | minutes.bytes[1] | minutes.bytes[2] | minutes.bytes[3]) == 0;
  if (faults.minutes_to_60 || faults.signs_differ ||
      whole == std::numeric_limits<std::int16_t>::min() || (minutes_value == 0 && !zero))
    return std::to_chars(out, limit, position_degrees(whole, minutes)).ptr - out;
  const double fraction = minutes_value / 60.0;
  const bool negative = whole < 0 || (whole == 0 && fraction < 0);
  // "-" and the whole degrees, then the digits of the fraction.
  char* const whole_end = std::to_chars(out + (negative ? 1 : 0), limit, std::abs(whole)).ptr;
  if (negative) out[0] = '-';
  if (zero) return static_cast<std::size_t>(whole_end - out);
  const int decimals = shortest_fraction(std::fabs(fraction), negative, minutes, whole_end + 1);
  // No decimal of at most kPositionDecimalsMax places gives these bytes
  // back: the degrees themselves.
  if (decimals == 0) return std::to_chars(out, limit, position_degrees(whole, minutes)).ptr - out;
  whole_end[0] = '.';
  return static_cast<std::size_t>(whole_end + 1 + decimals - out);
}

}  // namespace navtool
