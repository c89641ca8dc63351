// Lines and numbers on the console: prompts of several lines, counts such
// as "5 records read." and totals.
#pragma once

#include <cstdint>
#include <string_view>

// Writes text and a line end to the console.
void console_write_line(std::string_view text);

// Writes value in decimal to the console, right-aligned in width (padded
// with spaces, never cut); width 0 gives the shortest form ("-" first when
// negative, no padding). A failed write is a run-time error.
// REQUIRES: width <= 32.
void console_write_number(std::int64_t value, int width = 0);
