// Records written as they come in any of the formats dump and find offer,
// one record's text in memory at a time:
//   csv, tsv     a header line of the columns load reads, a row a record
//   json         an array of one object a record (json_records.h)
//   ndjson       one such object a line
//   geojson      a FeatureCollection of Points (RFC 7946)
//   geojsonseq   a text sequence of Features (RFC 8142): each after an
//                RS (0x1E) and ended by a line feed
//   kml, gpx     placemarks and waypoints (kml_out.h, gpx_out.h)
// With near, every record carries the three columns of a --near query.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "navtool/formats/record_texts.h"

namespace navtool {

enum class RecordFormat { csv, tsv, json, ndjson, geojson, geojsonseq, kml, gpx };

// The names the command line takes, in the order its help lists them.
constexpr std::array<std::pair<std::string_view, RecordFormat>, 8> kRecordFormatNames = {{
    {"csv", RecordFormat::csv},
    {"tsv", RecordFormat::tsv},
    {"json", RecordFormat::json},
    {"ndjson", RecordFormat::ndjson},
    {"geojson", RecordFormat::geojson},
    {"geojsonseq", RecordFormat::geojsonseq},
    {"kml", RecordFormat::kml},
    {"gpx", RecordFormat::gpx},
}};

struct RecordWriter {
  std::FILE* out = nullptr;  // where the text goes
  RecordFormat format = RecordFormat::csv;
  bool near = false;          // the --near columns follow the nine
  std::string title;          // the name of a KML Document or GPX file
  std::uint64_t written = 0;  // records put so far
  std::string text;           // the text being made, reused
  RecordTexts texts;          // the fields of the record being put
};

// Sets the writer up; title names the Document of KML and the metadata of
// GPX (the input files). What comes before the first record is written
// with it, or at the end when there is none, so that nothing is written
// before the input files are known to be data files.
void begin_records(RecordWriter& writer, std::FILE* out, RecordFormat format, bool near,
                   std::string_view title);

// Writes rec, with the near columns from near when the writer has them.
// Write errors show at finish (tool_exit.h), as for all standard output.
void put_record(RecordWriter& writer, const NavaidRecord& rec, const NearFields& near);

// Writes what comes after the last record.
void end_records(RecordWriter& writer);

}  // namespace navtool
