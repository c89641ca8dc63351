#include "navtool/formats/record_name.h"

#include <algorithm>

#include "navtool/formats/ascii_text.h"

namespace navtool {
namespace {

constexpr std::string_view kNavaidTypeWords[] = {
    "VOR", "VORTAC", "VOR-DME", "VOR/DME", "VORDME",  "DVOR", "DVOR-DME", "DVOR/DME",
    "DME", "TACAN",  "NDB",     "NDB-DME", "NDB/DME", "LOM",  "NDB/LOM",  "LOM/NDB"};
constexpr std::string_view kAirportTypeWords[] = {
    "AIRPORT", "AIRFIELD", "AERODROME",     "AIRSTRIP", "AIRBASE",   "HELIPORT",
    "INTL",    "INTL.",    "INTERNATIONAL", "REGIONAL", "MUNICIPAL", "FIELD"};

// A word names only the kind of facility, also in parentheses: "(LOM)".
bool is_type_word(std::string_view word, TypeWords words) {
  while (!word.empty() && word.front() == '(') word.remove_prefix(1);
  while (!word.empty() && word.back() == ')') word.remove_suffix(1);
  const auto has = [&](const auto& list) {
    return std::find(std::begin(list), std::end(list), word) != std::end(list);
  };
  switch (words) {
    case TypeWords::navaid: return has(kNavaidTypeWords);
    case TypeWords::airport: return has(kAirportTypeWords);
    default: return false;
  }
}

// Marks that may end a word but not a town.
bool is_joining_mark(char c) { return c == '/' || c == '-' || c == '&' || c == ' '; }

}  // namespace

TownName town_of(std::string_view source_name, TypeWords words) {
  const AsciiText ascii = ascii_upper(source_name);
  TownName town;
  town.respelled = ascii.respelled;
  std::string_view rest = ascii.view();
  bool first = true;
  while (!rest.empty()) {
    // The next word: up to a space or comma, or just after a "/".
    std::size_t skip = 0;
    while (skip < rest.size() && (rest[skip] == ' ' || rest[skip] == ',')) ++skip;
    rest.remove_prefix(skip);
    std::size_t end = 0;
    while (end < rest.size() && rest[end] != ' ' && rest[end] != ',' && rest[end] != '/') ++end;
    if (end < rest.size() && rest[end] == '/') ++end;
    const std::string_view word = rest.substr(0, end);
    rest.remove_prefix(end);
    if (word.empty() || is_type_word(word, words)) continue;
    // A space before the word, but none on either side of a "/".
    const bool space = town.size > 0 && town.chars[town.size - 1] != '/' && word.front() != '/';
    if (town.size + space + word.size() > kTownWidth) {
      town.cut = true;
      if (first) {  // one word longer than the town: its start
        std::copy_n(word.begin(), kTownWidth, town.chars.begin());
        town.size = kTownWidth;
      }
      break;
    }
    if (space) town.chars[town.size++] = ' ';
    std::copy(word.begin(), word.end(), town.chars.begin() + town.size);
    town.size += word.size();
    first = false;
  }
  while (town.size > 0 && is_joining_mark(town.chars[town.size - 1])) --town.size;
  return town;
}

std::size_t record_name(std::string_view town, std::string_view state,
                        std::array<char, record_field::kNameWidth>& name) {
  town = town.substr(0, kTownWidth);
  state = state.substr(0, kStateWidth);
  std::copy(town.begin(), town.end(), name.begin());
  name[town.size()] = ',';
  std::copy(state.begin(), state.end(), name.begin() + town.size() + 1);
  return town.size() + 1 + state.size();
}

}  // namespace navtool
