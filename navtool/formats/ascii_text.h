// Outside texts in the record's plain ASCII capitals. A text that is valid
// UTF-8 is read as UTF-8, any other as Latin-1 (the legacy lists' usual
// code page). Latin letters lose their marks (É to E, Ł to L, ß to SS),
// Cyrillic is spelled in Latin letters, and what has no such spelling is
// dropped. No state.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace navtool {

// Room for the ASCII of a name: far more than a record's 20 characters.
constexpr std::size_t kAsciiTextMax = 120;

struct AsciiText {
  std::array<char, kAsciiTextMax> chars{};
  std::size_t size = 0;
  bool respelled = false;  // some character was not plain ASCII, or was dropped
  std::string_view view() const { return std::string_view(chars.data(), size); }
};

// The capitals of text: a to z upper-cased, control characters dropped,
// other characters as above (Cyrillic by sound: Zh, Kh, Shch). Cut at
// kAsciiTextMax characters.
AsciiText ascii_upper(std::string_view text);

// An ident's capitals and digits: ASCII letters upper-cased, and Cyrillic
// letters as the Latin letters of the same Morse code (the convention of
// the stations' own identification: В is W, Ж is V). Returns 0 when text
// holds anything else or is longer than width, else the length written to
// out; sets spelled when Cyrillic was spelled in Latin letters.
std::size_t ident_letters(std::string_view text, char* out, std::size_t width, bool& spelled);

}  // namespace navtool
