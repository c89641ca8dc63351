// Upper-casing and the state code of a record.
#include "records/record_text.h"

#include <cstddef>

#include "records/upper_case.h"

Text255 to_upper_string(Text255 text) {
  for (std::size_t i = 0; i < text.length; ++i) text.chars[i] = upper_case(text.chars[i]);
  return text;
}

CountedString<2> state_code_of(const NavaidRecord& rec) {
  return state_code_of_name(rec.bytes.data() + record_field::kName);
}

CountedString<2> state_code_of_name(const std::uint8_t* name) {
  CountedString<2> code;
  code.length = static_cast<std::uint8_t>(put_state_code(name, code.chars.data()));
  return code;
}
