#include "navtool/formats/json_records.h"

#include "navtool/formats/markup_text.h"

namespace navtool {
namespace {

void append_member(std::string& out, std::string_view key, std::string_view value, bool number) {
  out += '"';
  out += key;  // the column names need no escapes
  out += "\":";
  if (number)
    out += value;  // the CSV's text is a JSON number: no "+", no leading point, no inf or nan
  else
    append_json_string(out, value);
}

}  // namespace

void append_record_object(std::string& out, const RecordTexts& texts) {
  out += '{';
  for (std::size_t column = 0; column < kFieldCount; ++column) {
    if (column > 0) out += ',';
    append_member(out, kFieldNames[column], texts.fields[column],
                  is_number_field(field_at(column)));
  }
  if (texts.near)
    for (std::size_t i = 0; i < kNearFieldCount; ++i) {
      out += ',';
      append_member(out, kNearFieldNames[i], texts.near_fields[i], true);
    }
  out += '}';
}

void append_record_feature(std::string& out, const RecordTexts& texts) {
  out += "{\"type\":\"Feature\",\"geometry\":{\"type\":\"Point\",\"coordinates\":[";
  out += text_of(texts, Field::lon);
  out += ',';
  out += text_of(texts, Field::lat);
  out += "]},\"properties\":";
  append_record_object(out, texts);
  out += '}';
}

}  // namespace navtool
