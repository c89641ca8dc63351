#include "navtool/formats/record_writer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <tuple>

#include "navtool/formats/csv_out.h"
#include "navtool/formats/gpx_out.h"
#include "navtool/formats/json_records.h"
#include "navtool/formats/kml_out.h"

namespace navtool {
namespace {

// CSV and TSV: a header line of the columns load reads, a row a record.
void table_head(RecordWriter& writer) {
  const char separator = writer.format->separator;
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

// Room for a row: every field quoted with each character doubled, the near
// columns, the separators and the line end.
constexpr std::size_t kRowMax = kFieldCount * (2 * kNumberTextMax + 3) +
                                kNearFieldCount * (std::tuple_size_v<NearText> + 1) + 1;

// The longest number table_row moves as a block of this size.
constexpr std::size_t kShortField = 32;
static_assert(kShortField <= std::tuple_size_v<FieldText> && kShortField <= 2 * kNumberTextMax + 3);

// The row is made in a buffer of its own and appended whole: a string
// append for each of its fields would cost more than the fields' digits.
void table_row(RecordWriter& writer, bool) {
  const char separator = writer.format->separator;
  const RecordTexts& texts = writer.texts;
  std::array<char, kRowMax> row;
  char* at = row.data();
  for (std::size_t column = 0; column < kFieldCount; ++column) {
    if (column > 0) *at++ = separator;
    const std::string_view field = texts.fields[column];
    const FieldText& buffer = texts.buffers[column];
    // A number never needs quotes. One written at the start of its buffer
    // and short is moved in a block of fixed size, which takes no call to
    // copy; the row has room for it, as it has for every field doubled.
    if (!is_number_field(field_at(column))) {
      at = copy_csv_field(at, field, separator);
    } else if (field.size() <= kShortField && field.data() == buffer.data()) {
      std::memcpy(at, buffer.data(), kShortField);
      at += field.size();
    } else {
      at = std::copy(field.begin(), field.end(), at);
    }
  }
  if (writer.near)
    for (const std::string_view value : texts.near_fields) {
      *at++ = separator;
      at = std::copy(value.begin(), value.end(), at);
    }
  *at++ = '\n';
  writer.text.append(row.data(), static_cast<std::size_t>(at - row.data()));
}

// A table for people (text_table.h) of the columns of CSV, its fields as
// they are, unquoted.
void text_head(RecordWriter& writer) {
  clear_table(writer.table);
  for (std::size_t column = 0; column < kFieldCount; ++column)
    add_column(writer.table, kFieldNames[column], is_number_field(field_at(column)));
  if (writer.near)
    for (const std::string_view name : kNearFieldNames) add_column(writer.table, name, true);
}

void text_row(RecordWriter& writer, bool) {
  for (const std::string_view field : writer.texts.fields) add_cell(writer.table, field);
  if (writer.near)
    for (const std::string_view value : writer.texts.near_fields) add_cell(writer.table, value);
}

void text_tail(RecordWriter& writer, bool) { append_table(writer.table, writer.text); }

// JSON: an array of one object a record (json_records.h).
void json_head(RecordWriter& writer) { writer.text += '['; }

void json_object(RecordWriter& writer, bool first) {
  writer.text += first ? "\n" : ",\n";
  append_record_object(writer.text, writer.texts);
}

void json_tail(RecordWriter& writer, bool none) { writer.text += none ? "]\n" : "\n]\n"; }

// NDJSON: one such object a line.
void ndjson_line(RecordWriter& writer, bool) {
  append_record_object(writer.text, writer.texts);
  writer.text += '\n';
}

// GeoJSON: a FeatureCollection of Points (RFC 7946).
void geojson_head(RecordWriter& writer) {
  writer.text += "{\"type\":\"FeatureCollection\",\"features\":[";
}

void geojson_feature(RecordWriter& writer, bool first) {
  writer.text += first ? "\n" : ",\n";
  append_record_feature(writer.text, writer.texts);
}

void geojson_tail(RecordWriter& writer, bool none) { writer.text += none ? "]}\n" : "\n]}\n"; }

// GeoJSONSeq: a text sequence of Features (RFC 8142), each after an RS
// (0x1E) and ended by a line feed.
void geojsonseq_feature(RecordWriter& writer, bool) {
  writer.text += '\x1E';
  append_record_feature(writer.text, writer.texts);
  writer.text += '\n';
}

// KML placemarks and GPX waypoints (kml_out.h, gpx_out.h).
void kml_head(RecordWriter& writer) { append_kml_head(writer.text, writer.title); }
void kml_placemark(RecordWriter& writer, bool) { append_kml_placemark(writer.text, writer.texts); }
void kml_tail(RecordWriter& writer, bool) { append_kml_tail(writer.text); }
void gpx_head(RecordWriter& writer) { append_gpx_head(writer.text, writer.title); }
void gpx_waypoint(RecordWriter& writer, bool) { append_gpx_waypoint(writer.text, writer.texts); }
void gpx_tail(RecordWriter& writer, bool) { append_gpx_tail(writer.text); }

void nothing(RecordWriter&) {}
void nothing_after(RecordWriter&, bool) {}

constexpr RecordFormat kFormats[] = {
    {"csv", "", ',', "the columns load reads, a row a record: load gives the file back", table_head,
     table_row, nothing_after},
    {"tsv", ".tsv", '\t', "the same, separated by tabs", table_head, table_row, nothing_after},
    {"table", "", '\0', "the same columns aligned for people, as on a terminal without -f",
     text_head, text_row, text_tail},
    {"json", "", '\0', "an array of one object of the same fields a record", json_head, json_object,
     json_tail},
    {"ndjson", "", '\0', "one such object a line", nothing, ndjson_line, nothing_after},
    {"geojson", "", '\0', "a FeatureCollection of Points at [lon, lat], fields as properties",
     geojson_head, geojson_feature, geojson_tail},
    {"geojsonseq", "", '\0', "those Features as an RFC 8142 text sequence (each after an RS)",
     nothing, geojsonseq_feature, nothing_after},
    {"kml", "", '\0', "a KML placemark a record, named by its ident", kml_head, kml_placemark,
     kml_tail},
    {"gpx", "", '\0', "a GPX waypoint a record, named by its ident", gpx_head, gpx_waypoint,
     gpx_tail},
};

void flush_text(RecordWriter& writer) {
  std::fwrite(writer.text.data(), 1, writer.text.size(), writer.out);
  writer.text.clear();
}

}  // namespace

constinit const std::span<const RecordFormat> kRecordFormats{kFormats};

const RecordFormat* record_format_named(std::string_view name) {
  for (const RecordFormat& format : kRecordFormats)
    if (format.name == name) return &format;
  return nullptr;
}

void begin_records(RecordWriter& writer, std::FILE* out, const RecordFormat& format, bool near,
                   std::string_view title) {
  writer.out = out;
  writer.format = &format;
  writer.near = near;
  writer.title = title;
  writer.written = 0;
  writer.text.clear();
}

void put_record(RecordWriter& writer, const NavaidRecord& rec, const NearFields& near) {
  record_texts(rec, writer.near ? &near : nullptr, writer.texts);
  const bool first = writer.written++ == 0;
  if (first) writer.format->head(writer);
  writer.format->put(writer, first);
  flush_text(writer);
}

void end_records(RecordWriter& writer) {
  const bool none = writer.written == 0;
  if (none) writer.format->head(writer);
  writer.format->tail(writer, none);
  flush_text(writer);
}

}  // namespace navtool
