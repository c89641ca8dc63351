// Records written as they come in any of the formats dump and find offer, one
// record's text in memory at a time; but a table for people, whose columns
// are as wide as their widest cell, is held whole to the end. The formats are
// the rows of one table, kRecordFormats: the names -f takes, the help, the
// completion and the writing all read it, and load reads the two that are
// tables of fields (CSV and TSV). With near, every record carries the three
// columns of a --near query.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "navtool/formats/record_texts.h"
#include "navtool/formats/text_table.h"

namespace navtool {

struct RecordWriter;

// One format: its name and help, and what it writes into writer.text.
struct RecordFormat {
  std::string_view name;               // as -f takes it
  std::string_view extension;          // load reads a name ending so in this format; "" for none
  char separator;                      // between the fields of a table load reads; '\0' for none
  std::string_view help;               // its line in dump's help
  void (*head)(RecordWriter& writer);  // before the first record
  void (*put)(RecordWriter& writer, bool first);  // the record of writer.texts
  void (*tail)(RecordWriter& writer, bool none);  // after the last; none: there was no record
};

// Every format, the default (csv) first, in the order the help lists them.
extern const std::span<const RecordFormat> kRecordFormats;

// The format named name; nullptr for none.
const RecordFormat* record_format_named(std::string_view name);

struct RecordWriter {
  std::FILE* out = nullptr;                         // where the text goes
  const RecordFormat* format = &kRecordFormats[0];  // what it is written as
  bool near = false;                                // the --near columns follow the nine
  std::string title;                                // the name of a KML Document or GPX file
  std::uint64_t written = 0;                        // records put so far
  std::string text;                                 // the text being made, reused
  RecordTexts texts;                                // the fields of the record being put
  TextTable table;                                  // the rows of a table, held to the end
};

// Sets the writer up; title names the Document of KML and the metadata of
// GPX (the input files). What comes before the first record is written
// with it, or at the end when there is none, so that nothing is written
// before the input files are known to be data files.
void begin_records(RecordWriter& writer, std::FILE* out, const RecordFormat& format, bool near,
                   std::string_view title);

// Writes rec, with the near columns from near when the writer has them.
// Write errors show at finish (tool_exit.h), as for all standard output.
void put_record(RecordWriter& writer, const NavaidRecord& rec, const NearFields& near);

// Writes what comes after the last record.
void end_records(RecordWriter& writer);

}  // namespace navtool
