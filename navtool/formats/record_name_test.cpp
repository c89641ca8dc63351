// Names in the record's form from the names outside lists give: plain
// ASCII capitals, type words dropped, cut at a word boundary within the
// 17 characters before ",ST"; idents of capitals and digits, Cyrillic ones
// by their Morse letters.
#include <gtest/gtest.h>

#include <string>

#include "navtool/formats/ascii_text.h"
#include "navtool/formats/record_name.h"

namespace navtool {
namespace {

TEST(TownOf, DropsTypeWordsFoldsToAsciiAndCutsAtAWordBoundary) {
  const struct {
    std::string source;
    TypeWords words;
    std::string town;
    bool cut;
    bool respelled;
  } rows[] = {
      {"SEATTLE VORTAC", TypeWords::navaid, "SEATTLE", false, false},
      {"Chicago O'Hare Intl VOR-DME", TypeWords::navaid, "CHICAGO O'HARE", true, false},
      {"KANSAS CITY VORTAC DME", TypeWords::navaid, "KANSAS CITY", false, false},
      {"ELKO (LOM) NDB", TypeWords::navaid, "ELKO", false, false},
      {"NDB", TypeWords::navaid, "", false, false},
      {"Honiara International Airport", TypeWords::airport, "HONIARA", false, false},
      {"International Falls", TypeWords::none, "INTERNATIONAL", true, false},
      {"Washington, DC", TypeWords::none, "WASHINGTON DC", false, false},
      {"Aleknagik / New Airport", TypeWords::none, "ALEKNAGIK/NEW", true, false},
      {"São Paulo", TypeWords::none, "SAO PAULO", false, true},
      {"Łódź", TypeWords::none, "LODZ", false, true},
      {"Straße", TypeWords::none, "STRASSE", false, true},
      {"Москва Шереметьево", TypeWords::none, "MOSKVA", true, true},
      {"Юность", TypeWords::none, "YUNOST", false, true},
      {"Rio de Janeiro Galeao", TypeWords::none, "RIO DE JANEIRO", true, false},
      {"Llanfairpwllgwyngyll", TypeWords::none, "LLANFAIRPWLLGWYNG", true, false},
      {"SAN JUAN-", TypeWords::none, "SAN JUAN", false, false},
      {"  TWO   SPACES  ", TypeWords::none, "TWO SPACES", false, false},
      {"\xc0LBORG", TypeWords::none, "ALBORG", false, true},  // Latin-1, not UTF-8
      {"北京", TypeWords::none, "", false, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.source);
    const TownName town = town_of(row.source, row.words);
    EXPECT_EQ(std::string(town.view()), row.town);
    EXPECT_EQ(town.cut, row.cut);
    EXPECT_EQ(town.respelled, row.respelled);
  }
}

TEST(RecordName, PutsTheStateAfterTheCommaWithinTwentyCharacters) {
  std::array<char, 20> name{};
  const std::size_t n = record_name("LLANFAIRPWLLGWYNG", "GB", name);
  EXPECT_EQ(std::string(name.data(), n), "LLANFAIRPWLLGWYNG,GB");
  EXPECT_EQ(std::string(name.data(), record_name("SEA", "WA", name)), "SEA,WA");
}

TEST(IdentLetters, TakesCapitalsAndDigitsAndSpellsCyrillicByMorse) {
  const struct {
    std::string source;
    std::string ident;  // "" when refused
    bool spelled;
  } rows[] = {
      {"SEA", "SEA", false},   {"k5a", "K5A", false}, {"KSEA1", "KSEA1", false},
      {"ABCDEF", "", false},   {"US-01", "", false},  {"", "", false},
      {"A B", "", false},      {"ВЖ", "WV", true},  // Cyrillic Ve and Zhe: W and V in Morse
      {"ащь", "AQX", true},                         // small letters too
      {"ЧА", "", false},                            // Che has no Latin letter of its code
      {"\xc0\xce", "", false},  // a legacy code page's bytes: no telling which letters
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.source);
    char out[5];
    bool spelled = false;
    const std::size_t n = ident_letters(row.source, out, sizeof out, spelled);
    EXPECT_EQ(std::string(out, n), row.ident);
    if (n > 0) {
      EXPECT_EQ(spelled, row.spelled);
    }
  }
}

}  // namespace
}  // namespace navtool
