// Decimal text of integers for the console and the listing. No allocation.
#pragma once

#include <cstddef>
#include <cstdint>

// Longest text format_integer writes for width <= 32.
constexpr std::size_t kIntegerTextMax = 32;

// The number of decimal digits of value (1 for 0).
int decimal_digit_count(std::uint64_t value);

// Writes the count last decimal digits of value at out, zeros in front
// when it has fewer: the digits of every text here, two at a time.
void put_decimal_digits(std::uint64_t value, int count, char* out);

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
