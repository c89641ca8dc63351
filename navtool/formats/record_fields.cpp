#include "navtool/formats/record_fields.h"

#include <charconv>
#include <cmath>

#include "records/blocks.h"
#include "records/upper_case.h"

namespace navtool {
namespace {

namespace rf = record_field;

std::string_view without_trailing_spaces(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

bool has_lower_case(std::string_view text) {
  for (char c : text)
    if (c >= 'a' && c <= 'z') return true;
  return false;
}

constexpr const char* kLowerCase =
    "lower-case letters (write them in capitals, or load with --upper-case)";

const char* parse_chars(std::string_view text, Field field, NavaidRecord& rec, bool fold_case) {
  const FieldBytes where = field_bytes(field);
  switch (field) {
    case Field::ident:
      if (text.empty()) return "empty";
      if (text.size() > where.width) return "more than 5 characters";
      // The program passes over such records without a word (the empty
      // slot rules): they could be loaded but never used.
      if (sort_input_skips_slot(reinterpret_cast<const std::uint8_t*>(text.data())))
        return "begins with a space, which the sort skips";
      if (reader_skips_slot(reinterpret_cast<const std::uint8_t*>(text.data())))
        return "begins with 0x14, which the program's record reader skips";
      break;
    case Field::type:
      if (text.empty() || text.size() > where.width) return "must be 1 or 2 characters";
      // Dumped, blanks are no type at all: the row would not load again.
      if (text.find_first_not_of(' ') == std::string_view::npos) return "blank";
      break;
    case Field::name:
      if (text.size() > where.width) return "more than 20 characters";
      set_field_chars(rec, where, text);
      return nullptr;
    default:  // var_dir
      if (text.size() > where.width) return "more than 1 character";
      break;
  }
  // Ident, type and var_dir are at most 5 characters: fold them in place.
  if (!fold_case && has_lower_case(text)) return kLowerCase;
  char folded[rf::kIdentWidth];
  for (std::size_t i = 0; i < text.size(); ++i)
    folded[i] = fold_case ? upper_case(text[i]) : text[i];
  text = std::string_view(folded, text.size());
  if (field == Field::var_dir && !(text.empty() || text == "E" || text == "W"))
    return "must be E, W or empty";
  set_field_chars(rec, where, text);
  return nullptr;
}

constexpr const char* kTooSmall = "too small to store (it would be 0)";

const char* parse_real(std::string_view text, std::size_t offset, NavaidRecord& rec) {
  double value = 0;
  if (!parse_number(text, value)) {
    const int beyond = number_beyond_double(text);
    return beyond > 0   ? real_encode_problem(RealEncodeResult::too_large)
           : beyond < 0 ? kTooSmall
                        : "not a number";
  }
  PackedReal packed;
  const RealEncodeResult result = encode_real(value, packed);
  if (result != RealEncodeResult::ok) return real_encode_problem(result);
  // Below the smallest real a record holds: stored, it would read 0.
  if (value != 0 && packed_real_value(packed) == 0) return kTooSmall;
  set_record_real(rec, offset, packed);
  return nullptr;
}

const char* parse_position(std::string_view text, double limit, const char* outside,
                           std::size_t offset, NavaidRecord& rec) {
  PositionText position;
  if (!parse_position(text, position)) return "not a number";
  if (std::isfinite(position.whole) && !position_within(position, limit)) return outside;
  std::int16_t whole = 0;
  PackedReal minutes;
  const RealEncodeResult result = encode_position(position, whole, minutes);
  if (result != RealEncodeResult::ok) return real_encode_problem(result);
  set_record_int16(rec, offset, whole);
  set_record_real(rec, offset + 2, minutes);
  return nullptr;
}

const char* parse_elevation(std::string_view text, NavaidRecord& rec) {
  long long value = 0;
  if (!parse_integer(text, value)) return "not a whole number";
  if (value < -32768 || value > 32767) return "outside -32768 to 32767";
  set_record_int16(rec, rf::kElevation, static_cast<std::int16_t>(value));
  return nullptr;
}

}  // namespace

std::string_view format_field(const NavaidRecord& rec, Field field, FieldText& out) {
  const FieldBytes where = field_bytes(field);
  std::size_t n = 0;
  switch (field) {
    case Field::ident:
    case Field::type:
    case Field::name:
    case Field::var_dir:
      return without_trailing_spaces(record_chars(rec, where.offset, where.width));
    case Field::freq:
    case Field::var: n = format_real(record_real(rec, where.offset), out.data()); break;
    case Field::lat:
    case Field::lon:
      n = format_position(record_int16(rec, where.offset), record_real(rec, where.offset + 2),
                          out.data());
      break;
    case Field::elev:
      n = std::to_chars(out.data(), out.data() + out.size(), record_int16(rec, where.offset)).ptr -
          out.data();
      break;
  }
  return std::string_view(out.data(), n);
}

const char* parse_field(std::string_view text, Field field, NavaidRecord& rec, bool fold_case) {
  switch (field) {
    case Field::ident:
    case Field::type:
    case Field::name:
    case Field::var_dir: return parse_chars(text, field, rec, fold_case);
    default: break;
  }
  if (text.empty()) return "empty";
  switch (field) {
    case Field::freq: return parse_real(text, rf::kFrequency, rec);
    case Field::var: return parse_real(text, rf::kVariation, rec);
    case Field::lat: return parse_position(text, 90, "outside -90 to 90", rf::kLatDegrees, rec);
    case Field::lon: return parse_position(text, 180, "outside -180 to 180", rf::kLonDegrees, rec);
    default: return parse_elevation(text, rec);
  }
}

}  // namespace navtool
