/*
 * Writes integers as decimal text with no terminating zero, one form left to right from a digit
 * count, the other backwards and then reversed.
 */
#include "records/integer_text.h"

std::size_t format_integer(std::int64_t value, int width, char* out) {
  // The magnitude as unsigned, so the most negative value needs no special case.
  const std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  const int digits = decimal_digit_count(magnitude);
  const int length = digits + (value < 0 ? 1 : 0);
  std::size_t at = 0;
  // -118 in width 3 has length 4, so no space is written and nothing is cut.
  for (int i = length; i < width; ++i) out[at++] = ' ';
  if (value < 0) out[at++] = '-';
  put_decimal_digits(magnitude, digits, out + at);
  return at + static_cast<std::size_t>(digits);
}

std::size_t format_grouped(std::uint64_t value, char* out) {
  // The largest value needs 20 digits and 6 commas, 26 characters.
  char reversed[kIntegerTextMax];
  std::size_t count = 0;
  std::size_t digits = 0;
  do {
    // The comma waits for the next digit, so 999 gets none and 1000 is held as "000,1".
    if (digits != 0 && digits % 3 == 0) reversed[count++] = ',';
    reversed[count++] = static_cast<char>('0' + value % 10);
    ++digits;
    value /= 10;
  } while (value != 0);
  std::size_t at = 0;
  while (count > 0) out[at++] = reversed[--count];
  return at;
}
