// Numbers on the console: counts such as "5 records read." and totals.
#pragma once

#include <cstdint>

// Writes value in decimal to the console, right-aligned in width (padded
// with spaces, never cut); width 0 gives the shortest form ("-" first when
// negative, no padding). A failed write is a run-time error.
// REQUIRES: width <= 32.
void console_write_number(std::int64_t value, int width = 0);
