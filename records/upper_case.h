// The one-letter answer rules shared by the menu and the prompts.
#pragma once

// The answer of an empty line: the end-of-line character, carriage return.
inline constexpr char kEmptyAnswer = '\r';

// c with a..z changed to A..Z; every other byte unchanged.
constexpr char upper_case(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
