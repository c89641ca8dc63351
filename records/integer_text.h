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
