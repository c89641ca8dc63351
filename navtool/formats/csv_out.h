// CSV (or TSV) on a stdio stream: fields separated by commas (tabs), rows
// ended by a line feed. A field is written in double quotes, its quotes
// doubled, when it holds the separator, a quote or a line end, or begins or
// ends with a space or a tab (which a reader would otherwise trim); as it
// is otherwise.
#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <string_view>

namespace navtool {

// Appends the field as the rules above write it.
void append_csv_field(std::string& out, std::string_view text, char separator = ',');

// Writes the field as append_csv_field does at out and returns where it ends.
// REQUIRES: room at out for 2 * text.size() + 2 characters.
char* copy_csv_field(char* out, std::string_view text, char separator = ',');

void put_csv_field(std::FILE* out, std::string_view text, char separator = ',');

// The fields, separators between them, and the line end.
void put_csv_row(std::FILE* out, std::span<const std::string_view> fields, char separator = ',');

}  // namespace navtool
