#include "navtool/formats/ascii_text.h"

#include <cstdint>

namespace navtool {
namespace {

// The capitals of U+00C0 to U+024F and U+1E00 to U+1EFF, two characters a
// code point (a space filling the second place, two spaces for none), from
// the letters Unicode decomposes them into; a few with no decomposition
// (Æ, Ø, Ł, ß, Þ) as they are usually written.
constexpr std::string_view kLatin1AndExtended =
    "A A A A A A AEC E E E E I I I I "   // U+00C0
    "D N O O O O O   O U U U U Y THSS"   // U+00D0
    "A A A A A A AEC E E E E I I I I "   // U+00E0
    "D N O O O O O   O U U U U Y THY "   // U+00F0
    "A A A A A A C C C C C C C C D D "   // U+0100
    "D D E E E E E E E E E E G G G G "   // U+0110
    "G G G G H H H H I I I I I I I I "   // U+0120
    "I I IJIJJ J K K K L L L L L L L "   // U+0130
    "L L L N N N N N N N N N O O O O "   // U+0140
    "O O OEOER R R R R R S S S S S S "   // U+0150
    "S S T T T T T T U U U U U U U U "   // U+0160
    "U U U U W W Y Y Y Z Z Z Z Z Z S "   // U+0170
    "                              A "   // U+0180
    "                                "   // U+0190
    "O O                           U "   // U+01A0
    "U                               "   // U+01B0
    "        DZDZDZLJLJLJNJNJNJA A I "   // U+01C0
    "I O O U U U U U U U U U U   A A "   // U+01D0
    "A A         G G K K O O O O     "   // U+01E0
    "J DZDZDZG G     N N A A         "   // U+01F0
    "A A A A E E E E I I I I O O O O "   // U+0200
    "R R R R U U U U S S T T     H H "   // U+0210
    "            A A E E O O O O O O "   // U+0220
    "O O Y Y                         "   // U+0230
    "                                ";  // U+0240
constexpr std::string_view kLatinExtendedAdditional =
    "A A B B B B B B C C D D D D D D "   // U+1E00
    "D D D D E E E E E E E E E E F F "   // U+1E10
    "G G H H H H H H H H H H I I I I "   // U+1E20
    "K K K K K K L L L L L L L L M M "   // U+1E30
    "M M M M N N N N N N N N O O O O "   // U+1E40
    "O O O O P P P P R R R R R R R R "   // U+1E50
    "S S S S S S S S S S T T T T T T "   // U+1E60
    "T T U U U U U U U U U U V V V V "   // U+1E70
    "W W W W W W W W W W X X X X Y Y "   // U+1E80
    "Z Z Z Z Z Z H T W Y A S     SS  "   // U+1E90
    "A A A A A A A A A A A A A A A A "   // U+1EA0
    "A A A A A A A A E E E E E E E E "   // U+1EB0
    "E E E E E E E E I I I I O O O O "   // U+1EC0
    "O O O O O O O O O O O O O O O O "   // U+1ED0
    "O O O O U U U U U U U U U U U U "   // U+1EE0
    "U U Y Y Y Y Y Y Y Y             ";  // U+1EF0

// Cyrillic U+0400 to U+045F by sound, four characters a code point (spaces
// filling): the Russian letters as BGN/PCGN spell them without marks, the
// hard and soft signs silent, the other Slavic letters as their languages'
// Latin spellings have them. The small letters follow the capitals in the
// same order, so one table serves both.
constexpr std::string_view kCyrillicExtra =  // U+0400 to U+040F (U+0450 to U+045F)
    "E   E   DJ  GJ  YE  DZ  I   YI  J   LJ  NJ  C   KJ  I   U   DZ  ";
constexpr std::string_view kCyrillicBasic =  // U+0410 to U+042F (U+0430 to U+044F)
    "A   B   V   G   D   E   ZH  Z   I   Y   K   L   M   N   O   P   "
    "R   S   T   U   F   KH  TS  CH  SH  SHCH    Y       E   YU  YA  ";

// The Latin letter of each Russian letter's Morse code, U+0410 to U+042F;
// a space where the Latin alphabet has no letter of that code.
constexpr std::string_view kCyrillicMorse = "ABWGDEVZIJKLMNOPRSTUFHC  Q YX   ";

static_assert(kLatin1AndExtended.size() == (0x250 - 0xC0) * 2);
static_assert(kLatinExtendedAdditional.size() == 0x100 * 2);
static_assert(kCyrillicExtra.size() == 0x10 * 4 && kCyrillicBasic.size() == 0x20 * 4);
static_assert(kCyrillicMorse.size() == 0x20);

// The next code point of text from at, advancing at; utf8 says how text is
// read. Invalid UTF-8 never reaches here (see is_utf8).
std::uint32_t next_code_point(std::string_view text, std::size_t& at, bool utf8) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (!utf8 || lead < 0x80) {
    ++at;
    return lead;
  }
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  std::uint32_t cp = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) cp = (cp << 6) | (byte(at + i) & 0x3F);
  at += length;
  return cp;
}

// True when text is well-formed UTF-8 (no overlong forms, no surrogates).
bool is_utf8(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    std::uint32_t low = 0;
    if (lead < 0x80) {
      ++at;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2, low = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3, low = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4, low = 0x10000;
    } else {
      return false;
    }
    if (at + length > text.size()) return false;
    for (std::size_t i = 1; i < length; ++i)
      if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return false;
    std::size_t next = at;
    const std::uint32_t cp = next_code_point(text, next, true);
    if (cp < low || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    at = next;
  }
  return true;
}

// The plain-ASCII spelling of one code point, "" when it has none.
std::string_view spelling_of(std::uint32_t cp) {
  const auto cell = [](std::string_view table, std::size_t index, std::size_t width) {
    std::string_view s = table.substr(index * width, width);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
  };
  if (cp >= 0xC0 && cp < 0x250) return cell(kLatin1AndExtended, cp - 0xC0, 2);
  if (cp >= 0x1E00 && cp < 0x1F00) return cell(kLatinExtendedAdditional, cp - 0x1E00, 2);
  if (cp >= 0x400 && cp < 0x410) return cell(kCyrillicExtra, cp - 0x400, 4);
  if (cp >= 0x410 && cp < 0x430) return cell(kCyrillicBasic, cp - 0x410, 4);
  if (cp >= 0x430 && cp < 0x450) return cell(kCyrillicBasic, cp - 0x430, 4);
  if (cp >= 0x450 && cp < 0x460) return cell(kCyrillicExtra, cp - 0x450, 4);
  switch (cp) {
    case 0x490:
    case 0x491: return "G";  // Ґ
    case 0xA0:
    case 0x2002:
    case 0x2003:
    case 0x2009: return " ";  // spaces
    case 0x2010:
    case 0x2011:
    case 0x2012:
    case 0x2013:
    case 0x2014: return "-";
    case 0x2018:
    case 0x2019:
    case 0x02BC: return "'";
    default: return "";
  }
}

}  // namespace

AsciiText ascii_upper(std::string_view text) {
  AsciiText out;
  const bool utf8 = is_utf8(text);
  const auto put = [&](char c) {
    if (out.size < out.chars.size()) out.chars[out.size++] = c;
  };
  std::size_t at = 0;
  while (at < text.size()) {
    const std::uint32_t cp = next_code_point(text, at, utf8);
    if (cp >= 0x20 && cp < 0x7F) {
      put(cp >= 'a' && cp <= 'z' ? static_cast<char>(cp - 'a' + 'A') : static_cast<char>(cp));
      continue;
    }
    out.respelled = true;
    for (char c : spelling_of(cp)) put(c);
  }
  return out;
}

std::size_t ident_letters(std::string_view text, char* out, std::size_t width, bool& spelled) {
  spelled = false;
  if (!is_utf8(text)) return 0;
  std::size_t n = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    std::uint32_t cp = next_code_point(text, at, true);
    char c = 0;
    if (cp >= 'a' && cp <= 'z') cp -= 'a' - 'A';
    if ((cp >= 'A' && cp <= 'Z') || (cp >= '0' && cp <= '9')) {
      c = static_cast<char>(cp);
    } else {
      if (cp >= 0x430 && cp < 0x450) cp -= 0x20;  // small Cyrillic letters as capitals
      if (cp == 0x401) cp = 0x415;                // Ё sounds as Е
      if (cp >= 0x410 && cp < 0x430) c = kCyrillicMorse[cp - 0x410];
      if (c == 0 || c == ' ') return 0;
      spelled = true;
    }
    if (n == width) return 0;
    out[n++] = c;
  }
  return n;
}

}  // namespace navtool
