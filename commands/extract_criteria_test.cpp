// Which records the extraction criteria select.
#include "commands/extract_criteria.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// A record with the fields the test reads; the rest stays zero.
NavaidRecord navaid(std::string_view ident, std::string_view types, std::string_view name,
                    std::int16_t lat = 0, std::int16_t lon = 0, bool lat_59_minutes = false) {
  NavaidRecord rec;
  const auto put = [&rec](std::size_t offset, std::size_t width, std::string_view text) {
    for (std::size_t i = 0; i < width; ++i) rec.bytes[offset + i] = i < text.size() ? text[i] : ' ';
  };
  put(record_field::kIdent, record_field::kIdentWidth, ident);
  put(record_field::kFacilityType, record_field::kFacilityTypeWidth, types);
  put(record_field::kName, record_field::kNameWidth, name);
  set_record_int16(rec, record_field::kLatDegrees, lat);
  set_record_int16(rec, record_field::kLonDegrees, lon);
  if (lat_59_minutes)
    set_record_real(rec, record_field::kLatMinutes, PackedReal{{0x00, 0x00, 0x58, 0x86}});
  return rec;
}

struct Criteria {
  const char* fields;  // five slots
  const char* ids = " ";
  const char* types = " ";
  const char* states = " ";
  std::int16_t lat_low = -90, lat_high = 90, lon_low = -180, lon_high = 180;
};

void set_criteria(const Criteria& c) {
  reset_extract_criteria();
  for (std::size_t k = 0; k < kExtractFieldSlots; ++k)
    extract_criteria.extract_fields[k] = c.fields[k];
  extract_criteria.extract_ids.assign(c.ids);
  extract_criteria.extract_types.assign(c.types);
  extract_criteria.extract_states.assign(c.states);
  index_extract_states();
  extract_criteria.lat_low = c.lat_low;
  extract_criteria.lat_high = c.lat_high;
  extract_criteria.lon_low = c.lon_low;
  extract_criteria.lon_high = c.lon_high;
}

TEST(RecordSelected, MeetsEveryChosenCriterion) {
  const NavaidRecord dfw = navaid("DFW", "A", "DALLAS, TX", 32, -97);
  const Criteria ids_two_spaces{.fields = "I    ", .ids = "DFW  AUS"};
  const Criteria ids_one_space{.fields = "I    ", .ids = "DFW AUS"};
  const Criteria ids_run{.fields = "I    ", .ids = "ABCDEFGH"};
  const Criteria ids_single{.fields = "I    ", .ids = "KSEA"};
  const Criteria ids_spaced{.fields = "I    ", .ids = "KSEA KLAX"};
  const Criteria ids_commas{.fields = "I    ", .ids = ",KSEA,,KLAX,"};
  const Criteria ids_split{.fields = "I    ", .ids = "KS A"};
  const Criteria types_av{.fields = "F    ", .types = "AV"};
  const Criteria types_a_v{.fields = "F    ", .types = "A V"};
  const Criteria types_space{.fields = "F    ", .types = " "};
  const Criteria states{.fields = "S    ", .states = "TX OK"};
  const Criteria states_space{.fields = "S    ", .states = "   "};
  const Criteria states_accented{.fields = "S    ", .states = "AB \xE9Q"};
  const Criteria lat_30_37{.fields = "L    ", .lat_low = 30, .lat_high = 37};
  const Criteria lon_box{.fields = "L    ", .lon_low = -104, .lon_high = -94};
  const Criteria inverted_lat{.fields = "L    ", .lat_low = 37, .lat_high = 30};
  const Criteria inverted_lon{.fields = "L    ", .lon_low = 0, .lon_high = -180};
  const Criteria none{.fields = "     "};
  const Criteria ids_and_states{.fields = " I S ", .ids = "DFW  ", .states = "OK"};

  struct Case {
    const char* what;
    NavaidRecord rec;
    const Criteria* criteria;
    bool selected;
  } cases[] = {
      {"ident with its trailing spaces", dfw, &ids_two_spaces, true},
      {"unpadded: a word of the answer", dfw, &ids_one_space, true},
      {"AUS, the last word", navaid("AUS", "A", ""), &ids_one_space, true},
      {"five characters in a row", navaid("BCDEF", "V", ""), &ids_run, true},
      {"a single id", navaid("KSEA", "A", ""), &ids_single, true},
      {"the first id of two", navaid("KSEA", "A", ""), &ids_spaced, true},
      {"the last id of two", navaid("KLAX", "A", ""), &ids_spaced, true},
      {"ids between commas", navaid("KLAX", "A", ""), &ids_commas, true},
      {"a word must be the whole ident", navaid("KSE", "A", ""), &ids_spaced, false},
      {"an ident longer than the word", navaid("KSEAX", "A", ""), &ids_single, false},
      {"a blank ident is no word", navaid("", "A", ""), &ids_spaced, false},
      {"an ident with a space inside is no word", navaid("KS A", "A", ""), &ids_split, false},
      {"record characters are not upper-cased", navaid("dfw", "A", ""), &ids_two_spaces, false},
      {"single type A in AV", navaid("X", "A", ""), &types_av, true},
      {"single type N not in AV", navaid("X", "N", ""), &types_av, false},
      {"blank second type never matches the space of A V", navaid("X", "N", ""), &types_a_v, false},
      {"second type counts", navaid("X", "NV", ""), &types_a_v, true},
      {"a space answer selects nothing", navaid("X", "N", ""), &types_space, false},
      {"state TX", dfw, &states, true},
      {"state OK", navaid("X", "A", "TULSA,ok"), &states, true},
      {"state NM not asked", navaid("X", "A", "TAOS, NM"), &states, false},
      {"X and a space stand in a row", navaid("X", "A", "TOWN, X"), &states, true},
      {"no comma: no state code", navaid("X", "A", "NOWHERE"), &states, false},
      {"nothing after the comma: no state code", navaid("X", "A", "NOWHERE,"), &states, false},
      {"no state code even among spaces", navaid("X", "A", "NOWHERE"), &states_space, false},
      {"the two characters must stand in a row", navaid("X", "A", "TOWN, XO"), &states, false},
      {"K and a space: the answer ends after K", navaid("X", "A", "TOWN,K"), &states, false},
      {"a code of one character anywhere in the answer",
       navaid("X", "A", std::string(18, 'N') + ",k"), &states, true},
      {"a code of one character not in the answer", navaid("X", "A", std::string(18, 'N') + ",q"),
       &states, false},
      {"characters above 127", navaid("X", "A", "TOWN, \xE9q"), &states_accented, true},
      {"characters above 127 in the other order", navaid("X", "A", "TOWN, Q\xE9"), &states_accented,
       false},
      {"37 deg 59 min inside 30..37", navaid("X", "A", "", 37, 0, true), &lat_30_37, true},
      {"38 deg 0 min outside 30..37", navaid("X", "A", "", 38, 0), &lat_30_37, false},
      {"29 deg 59 min outside 30..37", navaid("X", "A", "", 29, 0, true), &lat_30_37, false},
      {"30 deg, the lower end", navaid("X", "A", "", 30, 0), &lat_30_37, true},
      {"longitude ends included", navaid("X", "A", "", 0, -104), &lon_box, true},
      {"longitude beyond", navaid("X", "A", "", 0, -105), &lon_box, false},
      {"inverted latitude bounds", navaid("X", "A", "", 33, 0), &inverted_lat, false},
      {"inverted longitude bounds", navaid("X", "A", "", 0, -90), &inverted_lon, false},
      {"no letters select everything", navaid("", "  ", ""), &none, true},
      {"every chosen criterion: one fails", dfw, &ids_and_states, false},
      {"every chosen criterion: all pass", navaid("DFW", "A", "X, OK"), &ids_and_states, true},
  };
  for (const Case& c : cases) {
    set_criteria(*c.criteria);
    EXPECT_EQ(record_selected(c.rec), c.selected) << c.what;
  }
}

}  // namespace
