#include "navtool/formats/json_out.h"

#include <charconv>
#include <string>
#include <string_view>

#include "navtool/formats/record_fields.h"

namespace navtool {
namespace {

double number_of(const NavaidRecord& rec, Field field) {
  FieldText text;
  const std::string_view shown = format_field(rec, field, text);
  double value = 0;
  std::from_chars(shown.data(), shown.data() + shown.size(), value);
  return value;
}

}  // namespace

double record_lat(const NavaidRecord& rec) { return number_of(rec, Field::lat); }
double record_lon(const NavaidRecord& rec) { return number_of(rec, Field::lon); }

void record_json(const NavaidRecord& rec, Json& object) {
  object = Json::object();
  for (std::size_t column = 0; column < kFieldCount; ++column) {
    const Field field = field_at(column);
    const std::string key(field_name(field));
    switch (field) {
      case Field::ident:
      case Field::type:
      case Field::name:
      case Field::var_dir: {
        FieldText text;
        object[key] = std::string(format_field(rec, field, text));
        break;
      }
      case Field::elev:
        object[key] = record_int16(rec, field_bytes(field).offset);
        break;
      default:
        object[key] = number_of(rec, field);
        break;
    }
  }
}

void record_feature(const NavaidRecord& rec, Json& feature) {
  feature = Json::object();
  feature["type"] = "Feature";
  feature["geometry"] = {{"type", "Point"}, {"coordinates", {record_lon(rec), record_lat(rec)}}};
  record_json(rec, feature["properties"]);
}

void put_json(std::FILE* out, const Json& value) {
  const std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
  std::fwrite(text.data(), 1, text.size(), out);
}

}  // namespace navtool
