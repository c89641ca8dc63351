// Upper-casing of a to z only, as the answers and the record texts take it.
#pragma once

// c with a..z changed to A..Z; every other byte unchanged.
constexpr char upper_case(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
