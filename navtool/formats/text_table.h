// A table of text aligned for people, as at a terminal: a line of the
// column names, a rule of dashes under each, then a line a row; every
// column as wide as its widest cell and two spaces from the next, numbers
// to the right of their column and other text to the left, no spaces at
// the end of a line. The cells are held until the table is written, since
// only then are the widths known. A byte outside printable ASCII shows as
// '?', so that a line takes as many columns as it has bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace navtool {

struct TextTable {
  std::vector<std::string> names;   // the column names
  std::vector<bool> right;          // a column of numbers, set to the right
  std::vector<std::size_t> widths;  // of each column, the widest of its name and cells so far
  std::string cells;                // every cell back to back, row by row
  std::vector<std::size_t> ends;    // where each cell ends in cells
};

// Empties table of its columns and cells.
void clear_table(TextTable& table);

// Adds a column named name, its numbers set to the right when right.
void add_column(TextTable& table, std::string_view name, bool right);

// Adds the next cell, row by row, each row a cell for every column.
void add_cell(TextTable& table, std::string_view text);

// Appends the whole table to out: names, rule and rows.
void append_table(const TextTable& table, std::string& out);

}  // namespace navtool
