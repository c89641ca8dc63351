#include "navtool/access/file_kind.h"

#include <algorithm>

#include "navtool/access/record_position.h"
#include "records/blocks.h"

namespace navtool {

void count_file_bytes(FileKindCounts& counts, const std::uint8_t* bytes, std::size_t n) {
  for (std::size_t entry = 0; entry < n; entry += kIndexEntryBytes) {
    std::size_t zeros = 0, end = std::min(n, entry + kIndexEntryBytes);
    for (std::size_t i = entry; i < end; ++i) zeros += bytes[i] == 0;
    if (zeros != 0 && zeros != end - entry) counts.whole_entries = false;
  }
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t b = bytes[i];
    const bool printable = b >= 0x20 && b <= 0x7E;
    if (b == '\n') counts.line_end = true;
    if (!printable && b != '\t' && b != '\n' && b != '\r') counts.text_only = false;
    if (b == 0) continue;
    counts.any_byte = true;
    if (!printable) counts.printable_only = false;
  }
}

void count_file_record(FileKindCounts& counts, const NavaidRecord& rec) {
  ++counts.records;
  if (!record_position_sound(rec)) ++counts.impossible;
}

FileKind file_kind(const FileKindCounts& counts) {
  if (!counts.any_byte) return FileKind::data;  // empty, or only empty slots
  if (counts.printable_only && counts.whole_entries) return FileKind::index;
  if (counts.text_only && counts.line_end) return FileKind::text;
  if (counts.impossible * 2 > counts.records) return FileKind::unknown;
  return FileKind::data;
}

const char* file_kind_problem(FileKind kind) {
  switch (kind) {
    case FileKind::index: return "looks like an index file, not a data file";
    case FileKind::text:
      return "looks like a text file (a CSV? navtool load makes a data file of it), not a data "
             "file";
    case FileKind::unknown:
      return "most records have positions no data file holds: not a data file (see navtool check)";
    case FileKind::data: break;
  }
  return nullptr;
}

}  // namespace navtool
