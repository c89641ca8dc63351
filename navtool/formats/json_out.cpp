#include "navtool/formats/json_out.h"

#include <charconv>
#include <string>
#include <string_view>

#include "navtool/formats/record_fields.h"

namespace navtool {

double field_number(const NavaidRecord& rec, Field field) {
  FieldText text;
  const std::string_view shown = format_field(rec, field, text);
  double value = 0;
  std::from_chars(shown.data(), shown.data() + shown.size(), value);
  return value;
}

void put_json(std::FILE* out, const Json& value) {
  const std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
  std::fwrite(text.data(), 1, text.size(), out);
}

}  // namespace navtool
