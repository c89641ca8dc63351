#include "navtool/access/file_kind.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "navtool/access/record_position.h"
#include "records/blocks.h"

namespace navtool {

namespace {

// What a byte tells of a file, as bits: the byte classes of count_file_bytes.
constexpr std::uint8_t kLineFeed = 1, kNotText = 2, kNotZero = 4, kNotPrintable = 8;

constexpr std::array<std::uint8_t, 256> kByteClasses = [] {
  std::array<std::uint8_t, 256> classes{};
  for (unsigned b = 0; b < 256; ++b) {
    const bool printable = b >= 0x20 && b <= 0x7E;
    std::uint8_t c = 0;
    if (b == '\n') c |= kLineFeed;
    if (!printable && b != '\t' && b != '\n' && b != '\r') c |= kNotText;
    if (b != 0) c |= kNotZero;
    if (b != 0 && !printable) c |= kNotPrintable;
    classes[b] = c;
  }
  return classes;
}();

}  // namespace

void count_file_bytes(FileKindCounts& counts, const std::uint8_t* bytes, std::size_t n) {
  // Once an entry is mixed the file is no index: the rest need no count.
  for (std::size_t entry = 0; entry < n && counts.whole_entries; entry += kIndexEntryBytes) {
    std::size_t zeros = 0, end = std::min(n, entry + kIndexEntryBytes);
    for (std::size_t i = entry; i < end; ++i) zeros += bytes[i] == 0;
    if (zeros != 0 && zeros != end - entry) counts.whole_entries = false;
  }
  // The classes of all the bytes at once: one table look-up and one "or" a
  // byte, the file judged by what some byte was; a run of bytes at a time
  // until every class has been seen.
  constexpr std::uint8_t kEvery = kLineFeed | kNotText | kNotZero | kNotPrintable;
  constexpr std::size_t kRun = 64;
  std::uint8_t seen = 0;
  for (std::size_t run = 0; run < n && seen != kEvery; run += kRun)
    for (std::size_t i = run; i < std::min(n, run + kRun); ++i) seen |= kByteClasses[bytes[i]];
  if (seen & kLineFeed) counts.line_end = true;
  if (seen & kNotText) counts.text_only = false;
  if (seen & kNotZero) counts.any_byte = true;
  if (seen & kNotPrintable) counts.printable_only = false;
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
