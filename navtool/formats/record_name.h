// A record's name in the program's form, TOWN,ST within the record's 20
// characters, made from the name an outside list gives: plain ASCII
// capitals (ascii_text.h), no comma but the one before the state (the
// program takes the state from the text after the first comma), the words
// that only name the kind of facility dropped, and the town cut at a word
// boundary to leave room for the comma and the two letters. No state.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "records/navaid_record.h"

namespace navtool {

constexpr std::size_t kStateWidth = 2;
constexpr std::size_t kTownWidth = record_field::kNameWidth - 1 - kStateWidth;

// Which words name only the kind of facility: a navaid's (VOR, VORTAC,
// VOR-DME, NDB, DME, TACAN, NDB-DME, LOM, ...), an airport's (AIRPORT,
// INTERNATIONAL, REGIONAL, ...), or none (a town's name is all town).
enum class TypeWords { navaid, airport, none };

struct TownName {
  std::array<char, kTownWidth> chars{};
  std::size_t size = 0;    // 0: nothing but type words, or nothing at all
  bool cut = false;        // words (or the end of a long first word) left out for room
  bool respelled = false;  // the source was not plain ASCII
  std::string_view view() const { return std::string_view(chars.data(), size); }
};

// The town of a source name: its ASCII capitals, commas and runs of spaces
// as one space, the type words of words dropped, then as many whole words
// as fit kTownWidth (a word ending in "/" or "-" may end the town; the
// mark is then dropped), or the first word cut when alone it is longer.
TownName town_of(std::string_view source_name, TypeWords words);

// "TOWN,ST" into name (no padding); returns its length. state is taken as
// it is, at most kStateWidth characters.
std::size_t record_name(std::string_view town, std::string_view state,
                        std::array<char, record_field::kNameWidth>& name);

}  // namespace navtool
