#include "navtool/formats/text_table.h"

#include <algorithm>

namespace navtool {
namespace {

constexpr std::string_view kGap = "  ";

bool printable(char c) { return c >= 0x20 && c <= 0x7E; }

// Appends text in a column of width, to the right or the left.
void append_aligned(std::string& out, std::string_view text, std::size_t width, bool right) {
  if (right) out.append(width - text.size(), ' ');
  out += text;
  if (!right) out.append(width - text.size(), ' ');
}

// Ends the line being made in out: its spaces at the end taken off.
void end_line(std::string& out) {
  while (!out.empty() && out.back() == ' ') out.pop_back();
  out += '\n';
}

}  // namespace

void clear_table(TextTable& table) {
  table.names.clear();
  table.right.clear();
  table.widths.clear();
  table.cells.clear();
  table.ends.clear();
}

void add_column(TextTable& table, std::string_view name, bool right) {
  table.names.emplace_back(name);
  table.right.push_back(right);
  table.widths.push_back(name.size());
}

void add_cell(TextTable& table, std::string_view text) {
  const std::size_t start = table.cells.size();
  for (const char c : text) table.cells += printable(c) ? c : '?';
  table.ends.push_back(table.cells.size());
  std::size_t& width = table.widths[(table.ends.size() - 1) % table.widths.size()];
  width = std::max(width, table.cells.size() - start);
}

void append_table(const TextTable& table, std::string& out) {
  const std::size_t columns = table.names.size();
  for (std::size_t c = 0; c < columns; ++c) {
    if (c > 0) out += kGap;
    append_aligned(out, table.names[c], table.widths[c], table.right[c]);
  }
  end_line(out);
  for (std::size_t c = 0; c < columns; ++c) {
    if (c > 0) out += kGap;
    out.append(table.widths[c], '-');
  }
  end_line(out);
  std::size_t start = 0;
  for (std::size_t i = 0; i < table.ends.size(); ++i) {
    const std::size_t c = i % columns;
    if (c > 0) out += kGap;
    const std::string_view cell(table.cells.data() + start, table.ends[i] - start);
    append_aligned(out, cell, table.widths[c], table.right[c]);
    start = table.ends[i];
    if (c + 1 == columns) end_line(out);
  }
}

}  // namespace navtool
