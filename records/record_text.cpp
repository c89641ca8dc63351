// Upper-casing, stripping and the state code of a record.
#include "records/record_text.h"

namespace {

char upper_letter(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

Text255 to_upper_string(Text255 text) {
  for (std::size_t i = 0; i < text.length; ++i) text.chars[i] = upper_letter(text.chars[i]);
  return text;
}

Text255 strip_leading(Text255& text, std::uint8_t limit, char ch) {
  std::size_t skip = 0;
  while (skip < text.length && skip < limit && text.chars[skip] == ch) ++skip;
  std::size_t keep = text.length - skip;
  if (keep > limit) keep = limit;
  for (std::size_t i = 0; i < keep; ++i) text.chars[i] = text.chars[skip + i];
  text.length = static_cast<std::uint8_t>(keep);
  return text;
}

CountedString<2> state_code_of(const NavaidRecord& rec) {
  const std::string_view name =
      record_chars(rec, record_field::kName, record_field::kNameWidth);
  CountedString<2> code;
  const std::size_t comma = name.find(',');
  if (comma == std::string_view::npos) {
    code.assign("  ");
    return code;
  }
  // What follows the comma up to the end of the field, trailing spaces
  // included, less its leading spaces: strip_leading(rest, 21, ' ') on at
  // most 19 characters, done in place because every sort key by state code
  // comes through here.
  std::string_view rest = name.substr(comma + 1);
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  code.assign(rest);  // the first two characters, or fewer
  for (std::size_t i = 0; i < code.length; ++i) code.chars[i] = upper_letter(code.chars[i]);
  return code;
}
