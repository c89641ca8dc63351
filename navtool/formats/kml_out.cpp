#include "navtool/formats/kml_out.h"

#include "navtool/formats/map_symbols.h"
#include "navtool/formats/markup_text.h"

namespace navtool {
namespace {

// KML writes colours as aabbggrr.
void append_kml_colour(std::string& out, std::string_view rgb) {
  out += "ff";
  out += rgb.substr(5, 2);
  out += rgb.substr(3, 2);
  out += rgb.substr(1, 2);
}

void append_data(std::string& out, std::string_view name, std::string_view value) {
  out += "<Data name=\"";
  out += name;
  out += "\"><value>";
  append_xml_text(out, value);
  out += "</value></Data>";
}

}  // namespace

void append_kml_head(std::string& out, std::string_view title) {
  out +=
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n<Document>\n<name>";
  append_xml_text(out, title);
  out += "</name>\n";
  for (std::size_t k = 0; k < kFacilityKinds; ++k) {
    const auto kind = static_cast<FacilityKind>(k);
    out += "<Style id=\"";
    out += kind_text(kind).id;
    out += "\"><IconStyle><color>";
    append_kml_colour(out, kind_colour(kind));
    out += "</color><scale>";
    out += kind == FacilityKind::airport ? "1.0" : "0.8";
    out += "</scale></IconStyle><LabelStyle><scale>0.8</scale></LabelStyle></Style>\n";
  }
}

void append_kml_placemark(std::string& out, const RecordTexts& texts) {
  out += "<Placemark><name>";
  append_xml_text(out, text_of(texts, Field::ident));
  out += "</name><description>";
  std::string description;
  append_description(description, texts);
  append_xml_text(out, description);
  out += "</description><styleUrl>#";
  out += kind_text(texts.kind).id;
  out += "</styleUrl><ExtendedData>";
  for (std::size_t column = 0; column < kFieldCount; ++column)
    append_data(out, kFieldNames[column], texts.fields[column]);
  if (texts.near)
    for (std::size_t i = 0; i < kNearFieldCount; ++i)
      append_data(out, kNearFieldNames[i], texts.near_fields[i]);
  out += "</ExtendedData><Point><coordinates>";
  out += text_of(texts, Field::lon);
  out += ',';
  out += text_of(texts, Field::lat);
  out += "</coordinates></Point></Placemark>\n";
}

void append_kml_tail(std::string& out) { out += "</Document>\n</kml>\n"; }

}  // namespace navtool
