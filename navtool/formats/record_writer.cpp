#include "navtool/formats/record_writer.h"

#include "navtool/formats/csv_out.h"
#include "navtool/formats/gpx_out.h"
#include "navtool/formats/json_records.h"
#include "navtool/formats/kml_out.h"

namespace navtool {
namespace {

void append_table_header(RecordWriter& writer, char separator) {
  for (std::size_t column = 0; column < kFieldCount; ++column) {
    if (column > 0) writer.text += separator;
    writer.text += kFieldNames[column];
  }
  if (writer.near)
    for (const std::string_view name : kNearFieldNames) {
      writer.text += separator;
      writer.text += name;
    }
  writer.text += '\n';
}

void append_table_row(RecordWriter& writer, char separator) {
  const RecordTexts& texts = writer.texts;
  for (std::size_t column = 0; column < kFieldCount; ++column) {
    if (column > 0) writer.text += separator;
    append_csv_field(writer.text, texts.fields[column], separator);
  }
  if (writer.near)
    for (const std::string_view value : texts.near_fields) {
      writer.text += separator;
      writer.text += value;
    }
  writer.text += '\n';
}

void flush_text(RecordWriter& writer) {
  std::fwrite(writer.text.data(), 1, writer.text.size(), writer.out);
  writer.text.clear();
}

// What comes before the first record.
void append_head(RecordWriter& writer) {
  switch (writer.format) {
    case RecordFormat::csv: append_table_header(writer, ','); break;
    case RecordFormat::tsv: append_table_header(writer, '\t'); break;
    case RecordFormat::json: writer.text += '['; break;
    case RecordFormat::geojson:
      writer.text += "{\"type\":\"FeatureCollection\",\"features\":[";
      break;
    case RecordFormat::kml: append_kml_head(writer.text, writer.title); break;
    case RecordFormat::gpx: append_gpx_head(writer.text, writer.title); break;
    case RecordFormat::ndjson:
    case RecordFormat::geojsonseq: break;
  }
}

}  // namespace

void begin_records(RecordWriter& writer, std::FILE* out, RecordFormat format, bool near,
                   std::string_view title) {
  writer.out = out;
  writer.format = format;
  writer.near = near;
  writer.title = title;
  writer.written = 0;
  writer.text.clear();
}

void put_record(RecordWriter& writer, const NavaidRecord& rec, const NearFields& near) {
  record_texts(rec, writer.near ? &near : nullptr, writer.texts);
  const bool first = writer.written++ == 0;
  if (first) append_head(writer);
  std::string& text = writer.text;
  switch (writer.format) {
    case RecordFormat::csv: append_table_row(writer, ','); break;
    case RecordFormat::tsv: append_table_row(writer, '\t'); break;
    case RecordFormat::json:
      text += first ? "\n" : ",\n";
      append_record_object(text, writer.texts);
      break;
    case RecordFormat::ndjson:
      append_record_object(text, writer.texts);
      text += '\n';
      break;
    case RecordFormat::geojson:
      text += first ? "\n" : ",\n";
      append_record_feature(text, writer.texts);
      break;
    case RecordFormat::geojsonseq:
      text += '\x1E';
      append_record_feature(text, writer.texts);
      text += '\n';
      break;
    case RecordFormat::kml: append_kml_placemark(text, writer.texts); break;
    case RecordFormat::gpx: append_gpx_waypoint(text, writer.texts); break;
  }
  flush_text(writer);
}

void end_records(RecordWriter& writer) {
  const bool none = writer.written == 0;
  if (none) append_head(writer);
  switch (writer.format) {
    case RecordFormat::json: writer.text += none ? "]\n" : "\n]\n"; break;
    case RecordFormat::geojson: writer.text += none ? "]}\n" : "\n]}\n"; break;
    case RecordFormat::kml: append_kml_tail(writer.text); break;
    case RecordFormat::gpx: append_gpx_tail(writer.text); break;
    default: break;
  }
  flush_text(writer);
}

}  // namespace navtool
