// Decimal text of integers for the console and the listing. No allocation.
#pragma once

#include <cstddef>
#include <cstdint>

// Longest text format_integer writes for width <= 32.
constexpr std::size_t kIntegerTextMax = 32;

// Writes value in decimal ("-" first when negative) right-aligned in width,
// padded on the left with spaces and never cut; returns the length. Width 0
// gives the shortest form.
// REQUIRES: width <= 32, out has room for kIntegerTextMax characters.
std::size_t format_integer(std::int64_t value, int width, char* out);

// Writes value in decimal with a comma between groups of three digits
// ("47,834", "999", "1,000,000"); returns the length. For the messages
// that count in thousands, not for the console's count lines.
// REQUIRES: out has room for kIntegerTextMax characters.
std::size_t format_grouped(std::uint64_t value, char* out);
