// CSV and TSV rows, a JSON array of objects, NDJSON (one object a line) or
// a GeoJSON FeatureCollection, written as the records are read: one record
// in memory at a time whatever the size of the file.
#include <array>
#include <cstdio>
#include <string_view>

#include "navtool/data/block_file.h"
#include "navtool/commands/commands.h"
#include "navtool/formats/csv_out.h"
#include "navtool/formats/json_out.h"
#include "navtool/formats/record_fields.h"
#include "navtool/data/tool_exit.h"

namespace navtool {
namespace {

void put_text(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

void put_table_header(char separator) {
  for (std::size_t column = 0; column < kFieldCount; ++column) {
    if (column > 0) std::fputc(separator, stdout);
    put_text(kFieldNames[column]);
  }
  std::fputc('\n', stdout);
}

void put_table_row(const NavaidRecord& rec, char separator) {
  std::array<FieldText, kFieldCount> texts;
  std::array<std::string_view, kFieldCount> fields;
  for (std::size_t column = 0; column < kFieldCount; ++column)
    fields[column] = format_field(rec, field_at(column), texts[column]);
  put_csv_row(stdout, fields, separator);
}

}  // namespace

int dump_command(const std::string& data_name, DumpFormat format) {
  BlockFile in;
  open_block_file(in, data_name);
  switch (format) {
    case DumpFormat::csv: put_table_header(','); break;
    case DumpFormat::tsv: put_table_header('\t'); break;
    case DumpFormat::json: put_text("["); break;
    case DumpFormat::ndjson: break;
    case DumpFormat::geojson: put_text("{\"type\":\"FeatureCollection\",\"features\":["); break;
  }
  Json value;
  bool first = true;
  for_each_record(in, [&](const NavaidRecord& rec, std::uint64_t) {
    switch (format) {
      case DumpFormat::csv: put_table_row(rec, ','); break;
      case DumpFormat::tsv: put_table_row(rec, '\t'); break;
      case DumpFormat::ndjson:
        record_json(rec, value);
        put_json(stdout, value);
        std::fputc('\n', stdout);
        break;
      case DumpFormat::json:
      case DumpFormat::geojson:
        if (format == DumpFormat::json)
          record_json(rec, value);
        else
          record_feature(rec, value);
        put_text(first ? "\n" : ",\n");
        put_json(stdout, value);
        break;
    }
    first = false;
  });
  require_whole_blocks(in);
  close_block_file(in);
  if (format == DumpFormat::json) put_text(first ? "]\n" : "\n]\n");
  if (format == DumpFormat::geojson) put_text(first ? "]}\n" : "\n]}\n");
  return finish(kExitOk);
}

}  // namespace navtool
