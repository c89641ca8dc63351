// Upper-casing and the state code of a record.
#include "records/record_text.h"

#include "records/upper_case.h"

Text255 to_upper_string(Text255 text) {
  for (std::size_t i = 0; i < text.length; ++i) text.chars[i] = upper_case(text.chars[i]);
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
  // included, less its leading spaces, done in place because every sort
  // key by state code comes through here.
  std::string_view rest = name.substr(comma + 1);
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  code.assign(rest);  // the first two characters, or fewer
  for (std::size_t i = 0; i < code.length; ++i) code.chars[i] = upper_case(code.chars[i]);
  return code;
}
