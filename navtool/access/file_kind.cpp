#include "navtool/access/file_kind.h"

#include <algorithm>
#include <cmath>

#include "records/blocks.h"
#include "records/packed_real.h"

namespace navtool {

namespace rf = record_field;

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

bool position_possible(const NavaidRecord& rec, std::size_t offset, double limit) {
  const std::int16_t whole = record_int16(rec, offset);
  const double minutes = packed_real_value(record_real(rec, offset + 2));
  if (std::fabs(minutes) >= 60) return false;
  if (whole != 0 && minutes != 0 && (whole < 0) != (minutes < 0)) return false;
  return std::fabs(whole + minutes / 60) <= limit;
}

void count_file_record(FileKindCounts& counts, const NavaidRecord& rec) {
  ++counts.records;
  if (!position_possible(rec, rf::kLatDegrees, 90) || !position_possible(rec, rf::kLonDegrees, 180))
    ++counts.impossible;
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
