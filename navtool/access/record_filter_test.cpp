/*
 * Tests the record filters from typed text to verdict, with tables of cases. The parsers fill a
 * RecordFilter, record_passes applies it to a handful of stations built in memory, and the outcome
 * is compared station by station. Further tables cover the glob patterns that the filters rest on,
 * the 180 degree meridian, and texts that must be refused without touching the filter.
 */
#include "navtool/access/record_filter.h"

#include <gtest/gtest.h>

#include <string>

#include "navtool/access/glob_match.h"
#include "tests/support/navaid_fixtures.h"

namespace navtool {
namespace {

using test_support::make_record;

// A pattern must cover the whole text: *A*B takes XAYAB, the first star standing for X and the
// second for YA, but not XAYABC, where the C is left over. A bracket that is not closed stands for
// itself.
TEST(GlobMatch, StarsQuestionMarksSetsAndEitherCase) {
  const struct {
    const char* pattern;
    const char* text;
    bool match;
  } cases[] = {
      {"SEA", "SEA", true},    {"SEA", "SEAT", false},    {"sea", "SEA", true},
      {"K*", "KSEA", true},    {"K*", "SEA", false},      {"*", "", true},
      {"S?A", "SEA", true},    {"S?A", "SA", false},      {"*FIELD*", "SPRINGFIELD,IL", true},
      {"*A*B", "XAYAB", true}, {"*A*B", "XAYABC", false}, {"[A-C]X", "BX", true},
      {"[A-C]X", "DX", false}, {"[!A]X", "BX", true},     {"[!A]X", "AX", false},
      {"[a-c]x", "BX", true},  {"[X", "[X", true},        {"A**B", "AB", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(glob_match(c.pattern, c.text), c.match) << c.pattern << " " << c.text;
}

// Minutes carry the sign of the degrees: -122 and -18.6 make -122.31. The last three fields are
// the same in every record made here, so no case turns on them.
NavaidRecord at(const std::string& ident, const std::string& types, double freq,
                const std::string& name, int lat_degrees, double lat_minutes, int lon_degrees,
                double lon_minutes) {
  return make_record(
      {ident, types, freq, name, lat_degrees, lat_minutes, lon_degrees, lon_minutes, 0, 'E', 0});
}

TEST(RecordFilter, EachFilterAlone) {
  const NavaidRecord sea = at("SEA", "VT", 116.8, "SEATTLE,WA", 47, 26.1, -122, -18.6);
  const NavaidRecord spi = at("SPI", "VT", 116.3, "SPRINGFIELD,IL", 39, 50.0, -89, -40.0);
  const NavaidRecord ndb = at("AA", "N", 365, "KENIE,ND", 47, 0.5, -96, -48.9);
  const NavaidRecord nud = at("NUD", "T", 113, "ADAK,AK", 51, 52.3, -176, -40.4);
  const NavaidRecord sya = at("SYA", "VT", 109, "SHEMYA,AK", 52, 43.1, 174, 3.7);
  // The setters drop the parser's answer, but a refused text would still show: it leaves a filter
  // that passes all five stations, and every case after the first expects a failure. Some stations
  // sit close to a limit. NUD's 113 is the top of the band, which is included. SPI, at 39.83
  // north, misses the box from 40 by latitude alone. SEA, at 47.435 and -122.31, lies on two edges
  // of the last box.
  const struct {
    const char* what;
    void (*set)(RecordFilter&);
    bool sea, spi, ndb, nud, sya;
  } cases[] = {
      {"nothing", [](RecordFilter&) {}, true, true, true, true, true},
      {"ident", [](RecordFilter& f) { parse_ident_filter("s*", f); }, true, true, false, false,
       true},
      {"idents, exact and patterns, over two options",
       [](RecordFilter& f) {
         parse_ident_filter("AA,nud", f);
         // Idents add up over calls, where types and states replace what was there. If this call
         // replaced the first list, AA and NUD would no longer pass.
         parse_ident_filter("SY?", f);
       },
       false, false, true, true, true},
      {"type", [](RecordFilter& f) { parse_type_filter("VT,N", f); }, true, true, true, false,
       true},
      {"type pattern", [](RecordFilter& f) { parse_type_filter("V*", f); }, true, true, false,
       false, true},
      // A code selects as E does, every type that holds it; two letters a type.
      {"a code", [](RecordFilter& f) { parse_type_filter("t", f); }, true, true, false, true, true},
      {"a type", [](RecordFilter& f) { parse_type_filter("vt", f); }, true, true, false, false,
       true},
      {"a type's letters in order", [](RecordFilter& f) { parse_type_filter("TV", f); }, false,
       false, false, false, false},
      {"one code", [](RecordFilter& f) { parse_type_filter("?", f); }, false, false, true, true,
       false},
      {"state", [](RecordFilter& f) { parse_state_filter("wa,AK", f); }, true, false, false, true,
       true},
      {"name or town", [](RecordFilter& f) { f.name = "springfield"; }, false, true, false, false,
       false},
      {"name pattern", [](RecordFilter& f) { f.name = "*,AK"; }, false, false, false, true, true},
      {"one frequency", [](RecordFilter& f) { parse_freq_filter("116.8", f); }, true, false, false,
       false, false},
      {"a band", [](RecordFilter& f) { parse_freq_filter("108.0-113", f); }, false, false, false,
       true, true},
      {"a box", [](RecordFilter& f) { parse_box_filter("40,48,-123,-89.5", f); }, true, false, true,
       false, false},
      {"across the date line", [](RecordFilter& f) { parse_box_filter("50,55,170,-170", f); },
       false, false, false, true, true},
      {"an edge given to its last digit",
       [](RecordFilter& f) { parse_box_filter("47.435,47.5,-123,-122.31", f); }, true, false, false,
       false, false},
  };
  for (const auto& c : cases) {
    // A new filter for each case, since a parser leaves the parts set by others as they are.
    RecordFilter filter;
    c.set(filter);
    EXPECT_EQ(record_passes(filter, sea), c.sea) << c.what;
    EXPECT_EQ(record_passes(filter, spi), c.spi) << c.what;
    EXPECT_EQ(record_passes(filter, ndb), c.ndb) << c.what;
    EXPECT_EQ(record_passes(filter, nud), c.nud) << c.what;
    EXPECT_EQ(record_passes(filter, sya), c.sya) << c.what;
  }
}

// -180 and 180 are one meridian: a record on it is at the east edge of a
// box to 180 and at the west edge of one from -180.
TEST(RecordFilter, TheMeridianOf180IsOneAtEitherSign) {
  const NavaidRecord west = at("W", "A", 0, "X", -15, 0, -180, 0);
  const NavaidRecord east = at("E", "A", 0, "X", -15, 0, 180, 0);
  // For the box from 170 to 180, the record at -180 is found by trying its longitude plus 360. The
  // box from 170 to -170 has west above east and takes either sign directly. An edge at 179.99 is
  // 0.01 degrees short, far more than the 1e-7 the box allows, so both records stay out.
  const struct {
    const char* box;
    bool in;
  } cases[] = {{"-20,-10,170,180", true},   {"-20,-10,-180,-170", true},
               {"-20,-10,170,-170", true},  {"-20,-10,-180,180", true},
               {"-20,-10,0,179.99", false}, {"-20,-10,-179.99,0", false}};
  for (const auto& c : cases) {
    RecordFilter filter;
    // A refused box would leave a filter that passes both records, and the cases expecting true
    // would then succeed without testing a box.
    ASSERT_EQ(parse_box_filter(c.box, filter), nullptr) << c.box;
    EXPECT_EQ(record_passes(filter, west), c.in) << c.box;
    EXPECT_EQ(record_passes(filter, east), c.in) << c.box;
  }
}

TEST(RecordFilter, BadTextsAreRefusedAndLeaveTheFilterAlone) {
  // The box texts fail at different steps: 1,2,3 runs out of commas at its third item, and
  // 1,2,3,4,5 still has one at its fourth. 180,-180 is one meridian and has no width, though
  // -180,180 in the test above is the full circle.
  const struct {
    const char* (*parse)(std::string_view, RecordFilter&);
    const char* text;
  } cases[] = {
      {parse_type_filter, "V,,N"},
      {parse_type_filter, "VOR"},
      {parse_state_filter, "WAS"},
      {parse_ident_filter, "ORD,"},
      {parse_ident_filter, ""},
      {parse_freq_filter, "112-108"},
      {parse_freq_filter, "108-"},
      {parse_freq_filter, "abc"},
      {parse_box_filter, "1,2,3"},
      {parse_box_filter, "48,47,1,2"},
      {parse_box_filter, "1,2,3,181"},
      {parse_box_filter, "1,2,3,4,5"},
      // A box of no height or no width.
      {parse_box_filter, "10,10,20,30"},
      {parse_box_filter, "10,20,30,30"},
      {parse_box_filter, "10,20,180,-180"},
  };
  for (const auto& c : cases) {
    RecordFilter filter;
    EXPECT_NE(c.parse(c.text, filter), nullptr) << c.text;
    // The filter started empty, so this also catches a parser that stores part of its text before
    // refusing the rest.
    EXPECT_TRUE(filter_is_empty(filter)) << c.text;
  }
  // The search for the dash starts at the second character, so the leading minus is a sign. It
  // finds the one at index 2, which splits the text into -5 and -1.
  RecordFilter filter;
  EXPECT_EQ(parse_freq_filter("-5--1", filter), nullptr);
  EXPECT_EQ(filter.freq_low, -5);
  EXPECT_EQ(filter.freq_high, -1);
}

}  // namespace
}  // namespace navtool
