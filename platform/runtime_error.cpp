// The run-time error report. The location is the call site folded into two
// 16-bit groups: a hash of the source file's base name and the line, so the
// same failure shows the same location on every run and in every build tree.
#include "platform/runtime_error.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/console.h"
#include "platform/program_exit.h"

namespace platform {
namespace {

std::uint16_t file_hash(const char* path) {
  const char* base = std::strrchr(path, '/');
  base = base != nullptr ? base + 1 : path;
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (const char* c = base; *c != '\0'; ++c) {
    hash = (hash ^ static_cast<unsigned char>(*c)) * 16777619u;
  }
  return static_cast<std::uint16_t>((hash >> 16) ^ (hash & 0xFFFF));
}

bool reporting = false;  // a report is being written: a second failure only ends

}  // namespace

void runtime_error(int code, const char* file, unsigned line) {
  if (reporting) program_end_at_once(code);
  reporting = true;
  char text[64];
  int length = std::snprintf(text, sizeof text, "%sRuntime error %03d at %04X:%04X.\r\n",
                             console_at_line_start() ? "" : "\r\n", code,
                             static_cast<unsigned>(file_hash(file)), line & 0xFFFFu);
  console_write_unchecked(std::string_view(text, static_cast<std::size_t>(length)));
  program_end_at_once(code);
}

int write_error_code(int err) {
  return (err == ENOSPC || err == EDQUOT || err == EFBIG) ? kErrorDiskFull : err;
}

}  // namespace platform
