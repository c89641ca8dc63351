#include "navtool/formats/csv_out.h"

#include <algorithm>

namespace navtool {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

bool needs_quotes(std::string_view text, char separator) {
  if (text.empty()) return false;
  if (is_blank(text.front()) || is_blank(text.back())) return true;
  for (char c : text)
    if (c == separator || c == '"' || c == '\r' || c == '\n') return true;
  return false;
}

}  // namespace

void append_csv_field(std::string& out, std::string_view text, char separator) {
  if (!needs_quotes(text, separator)) {
    out += text;
    return;
  }
  out += '"';
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

char* copy_csv_field(char* out, std::string_view text, char separator) {
  if (!needs_quotes(text, separator)) return std::copy(text.begin(), text.end(), out);
  *out++ = '"';
  for (char c : text) {
    if (c == '"') *out++ = '"';
    *out++ = c;
  }
  *out++ = '"';
  return out;
}

void put_csv_field(std::FILE* out, std::string_view text, char separator) {
  if (!needs_quotes(text, separator)) {
    std::fwrite(text.data(), 1, text.size(), out);
    return;
  }
  std::string quoted;
  append_csv_field(quoted, text, separator);
  std::fwrite(quoted.data(), 1, quoted.size(), out);
}

void put_csv_row(std::FILE* out, std::span<const std::string_view> fields, char separator) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) std::fputc(separator, out);
    put_csv_field(out, fields[i], separator);
  }
  std::fputc('\n', out);
}

}  // namespace navtool
