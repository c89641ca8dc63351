#include "navtool/formats/text_lines.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "navtool/run/tool_exit.h"

namespace navtool {
namespace {

constexpr std::size_t kChunkBytes = 1 << 18;

struct TextLines {
  gzFile file = nullptr;     // the open input; nullptr when none
  std::string shown;         // its name in messages
  std::vector<char> buffer;  // read bytes; [begin, end) not yet handed out
  std::size_t begin = 0;
  std::size_t end = 0;
  bool at_eof = false;     // gzread has given its last byte
  std::uint32_t line = 0;  // lines handed out
  bool keep_cr = false;    // a CR before the LF stays on the line
};

TextLines input;

[[noreturn]] void fail_read() {
  int code = Z_OK;
  const char* text = gzerror(input.file, &code);
  if (code == Z_ERRNO) fail_system(input.shown, "cannot read", errno);
  fail(input.shown + ": cannot read: " + (text != nullptr ? text : "unknown error"));
}

// Moves what is left to the front and reads more after it; false when
// nothing more came.
bool refill() {
  if (input.at_eof) return false;
  std::memmove(input.buffer.data(), input.buffer.data() + input.begin, input.end - input.begin);
  input.end -= input.begin;
  input.begin = 0;
  if (input.buffer.size() - input.end < kChunkBytes) input.buffer.resize(input.end + kChunkBytes);
  const int got = gzread(input.file, input.buffer.data() + input.end, kChunkBytes);
  if (got < 0) fail_read();
  if (got == 0) {
    // gzread gives 0 at the end and on some errors: ask which.
    int code = Z_OK;
    gzerror(input.file, &code);
    if (code != Z_OK && code != Z_STREAM_END) fail_read();
    input.at_eof = true;
    return false;
  }
  input.end += static_cast<std::size_t>(got);
  return true;
}

// The line [begin, stop) handed out, the input going on at next.
bool hand_out(std::string_view& line, std::size_t stop, std::size_t next) {
  if (stop - input.begin > kMaxLineBytes) fail_line_too_long(input.line + 1);
  if (!input.keep_cr && stop > input.begin && input.buffer[stop - 1] == '\r') --stop;
  line = std::string_view(input.buffer.data() + input.begin, stop - input.begin);
  input.begin = next;
  ++input.line;
  return true;
}

}  // namespace

void open_text_lines(const std::string& name, LineEnds ends) {
  close_text_lines();
  input.shown = shown_name(name);
  errno = 0;
  input.file = name == "-" ? gzdopen(0, "rb") : gzopen(name.c_str(), "rb");
  if (input.file == nullptr) {
    if (errno != 0) fail_system(input.shown, "cannot open", errno);
    fail(input.shown + ": cannot open");
  }
  gzbuffer(input.file, kChunkBytes);
  input.buffer.resize(kChunkBytes);
  input.begin = input.end = 0;
  input.at_eof = false;
  input.line = 0;
  input.keep_cr = ends == LineEnds::keep_cr;
}

bool next_text_line(std::string_view& line) {
  std::size_t scanned = input.begin;
  for (;;) {
    const void* lf = std::memchr(input.buffer.data() + scanned, '\n', input.end - scanned);
    if (lf != nullptr) {
      const std::size_t at = static_cast<const char*>(lf) - input.buffer.data();
      return hand_out(line, at, at + 1);
    }
    // No LF within the bound: the line is too long, whatever follows.
    if (input.end - input.begin > kMaxLineBytes) fail_line_too_long(input.line + 1);
    const std::size_t looked = input.end - input.begin;
    if (!refill()) break;
    scanned = input.begin + looked;
  }
  if (input.begin == input.end) return false;
  return hand_out(line, input.end, input.end);  // a last line without its LF
}

std::uint32_t text_line_number() { return input.line; }

void fail_at_line(std::uint32_t line, std::string_view what) {
  fail(input.shown + ":" + std::to_string(line) + ": " + std::string(what));
}

void fail_line_too_long(std::uint32_t line) {
  static_assert(kMaxLineBytes == 16 << 20, "the message names the bound");
  fail_at_line(line, "line too long (more than 16 MiB)");
}

void close_text_lines() {
  if (input.file == nullptr) return;
  gzclose(input.file);
  input.file = nullptr;
}

}  // namespace navtool
