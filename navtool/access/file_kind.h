// Whether a file is a data file at all, judged from its bytes and its slots
// read as records. An index file holds only idents, 51 five-byte entries to a
// block: its bytes are all printable, but for free entries, all zero. A data
// file has zero bytes amid its records' binary numbers (the high byte of
// small degrees, a frequency of 0) and bytes that are not printable. A text
// file (a CSV, say) is printable bytes in lines. Any other file most of whose
// records have positions no data file holds (beyond the poles or the date
// line, minutes of 60 or more or of the other sign than the degrees) is no
// data file either. The commands that read records (dump, find, map, stats)
// judge a file by its first blocks before they write anything; check judges
// the whole file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "records/navaid_record.h"

namespace navtool {

enum class FileKind { data, index, text, unknown };

struct FileKindCounts {
  bool printable_only = true;    // every byte zero or printable so far
  bool text_only = true;         // every byte printable, a tab or a line end so far
  bool any_byte = false;         // some byte is not zero
  bool line_end = false;         // some byte is a line feed
  bool whole_entries = true;     // each five bytes from a block's start all zero or none
  std::uint64_t records = 0;     // slots whose first byte is not zero
  std::uint64_t impossible = 0;  // of them, a position no data file holds
};

// Counts n bytes of the file: whole blocks, or the bytes after the last one.
void count_file_bytes(FileKindCounts& counts, const std::uint8_t* bytes, std::size_t n);

// Counts a non-empty slot read as a record (its position as
// record_position.h judges it).
void count_file_record(FileKindCounts& counts, const NavaidRecord& rec);

// The verdict on what was counted.
FileKind file_kind(const FileKindCounts& counts);

// "looks like an index file, not a data file" and the like; nullptr for data.
const char* file_kind_problem(FileKind kind);

}  // namespace navtool
