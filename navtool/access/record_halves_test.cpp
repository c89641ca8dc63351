/*
 * Checks that records of one code each are joined back into stations of two, by join_halves on
 * vectors of records and by pair_slot_halves on raw blocks. The seattle and tacoma records share
 * an ident but not a place, so the cases can tell pairing by ident alone from pairing by all the
 * fields but the type. Most results are compared as short text or as slot pairs, the rest as whole
 * records.
 */
#include "navtool/access/record_halves.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "records/blocks.h"
#include "tests/support/navaid_fixtures.h"

namespace navtool {
namespace {

using test_support::make_record;

// Seattle's station, or another at Tacoma, in the types given; freq of 0
// keeps 116.8.
NavaidRecord seattle(const std::string& types, double freq = 0) {
  return make_record(
      {"SEA", types, freq == 0 ? 116.8 : freq, "SEATTLE,WA", 47, 26.1, -122, -18.6, 19, 'E', 354});
}

// Ident, frequency and variation are those of seattle, while city, position and elevation differ:
// a half of one must not pair with a half of the other.
NavaidRecord tacoma(const std::string& types) {
  return make_record({"SEA", types, 116.8, "TACOMA,WA", 47, 10, -122, -30, 19, 'E', 300});
}

// "SEA VT+ SEA T": ident and type of each record, + where joined of two.
std::string shown(const std::vector<NavaidRecord>& records,
                  const std::vector<std::uint8_t>& joined) {
  std::string text;
  for (std::size_t i = 0; i < records.size(); ++i) {
    // The loop that trims the padding calls back(), which needs a character left, so records shown
    // here must have an ident that is not all spaces.
    std::string ident(record_chars(records[i], record_field::kIdent, record_field::kIdentWidth));
    std::string type(record_chars(records[i], record_field::kFacilityType, 2));
    while (ident.back() == ' ') ident.pop_back();
    if (type[1] == ' ') type.pop_back();
    text += (i > 0 ? " " : "") + ident + " " + type + (joined[i] ? "+" : "");
  }
  return text;
}

TEST(JoinHalves, TheHalvesOfAStationBecomeItWhereTheFirstStood) {
  const NavaidRecord airport =
      make_record({"KSEA", "A", 0, "SEATTLE,WA", 47, 27, -122, -18.5, 15, 'E', 433});
  const struct {
    const char* title;
    std::vector<NavaidRecord> records;
    const char* after;
  } cases[] = {
      {"the halves U writes, T before V", {seattle("T"), seattle("V")}, "SEA VT+"},
      {"apart, with others between",
       {seattle("V"), airport, tacoma("V"), seattle("D")},
       "SEA VD+ KSEA A SEA V"},
      {"two stations of one ident, halves crossed",
       {seattle("V"), tacoma("T"), tacoma("V"), seattle("T")},
       "SEA VT+ SEA VT+"},
      {"a frequency apart: two stations", {seattle("V"), seattle("T", 117.4)}, "SEA V SEA T"},
      {"the same code twice is no pair", {seattle("V"), seattle("V")}, "SEA V SEA V"},
      {"three codes: the first two pair",
       {seattle("V"), seattle("T"), seattle("D")},
       "SEA VT+ SEA D"},
      {"a record of two codes stays as it is", {seattle("VT"), seattle("D")}, "SEA VT SEA D"},
      {"codes of no kind, in file order", {seattle("N"), seattle("A")}, "SEA NA+"},
      {"in order of ident, as the sort writes them",
       {airport, seattle("T"), tacoma("T"), seattle("V"), tacoma("V")},
       "KSEA A SEA VT+ SEA VT+"},
      {"nothing", {}, ""},
  };
  for (const auto& c : cases) {
    // A copy, because join_halves shortens the vector in place and the cases are const.
    std::vector<NavaidRecord> records = c.records;
    // Starts with a leftover flag, so that flags added to the old ones rather than set afresh
    // would fail the size check, even for no records.
    std::vector<std::uint8_t> joined = {1};
    join_halves(records, joined);
    // Stops the test here on a mismatch, since shown reads joined at the index of each record.
    ASSERT_EQ(joined.size(), records.size()) << c.title;
    EXPECT_EQ(shown(records, joined), c.after) << c.title;
  }
  // One ident on more records than its run is paired alone: halves far
  // apart still find each other.
  {
    // The 98 records between the two halves carry the same ident but are of another station, so
    // none of them may be taken for a partner.
    std::vector<NavaidRecord> records(100, tacoma("V"));
    records.front() = seattle("V");
    records.back() = seattle("T");
    std::vector<std::uint8_t> joined;
    join_halves(records, joined);
    ASSERT_EQ(records.size(), 99u);
    EXPECT_EQ(records.front(), seattle("VT"));
    EXPECT_EQ(joined.front(), 1);
  }
  // The station is the record the halves were made of, byte for byte.
  std::vector<Half> halves;
  add_halves(seattle("VT"), 0, halves);
  ASSERT_EQ(halves.size(), 2u);
  // The T half is put before the V half, so the result is VT only if the codes are ordered by kind
  // and not by their place in the file.
  std::vector<NavaidRecord> records = {halves[1].rec, halves[0].rec};
  std::vector<std::uint8_t> joined;
  join_halves(records, joined);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].bytes, seattle("VT").bytes);
}

// The halves of a file's mapping pair by slot number, empty slots passed
// over, whether the idents stand in order or not.
TEST(PairSlotHalves, PairsBySlotPastEmptySlots) {
  // ABC sorts before SEA, so placing it after SEA records in the second case breaks the order of
  // idents.
  const NavaidRecord other =
      make_record({"ABC", "N", 300, "ABERDEEN,SD", 45, 27, -98, -25, 8, 'E', 0});
  const struct {
    const char* title;
    std::vector<std::pair<std::size_t, NavaidRecord>> slots;  // the others empty
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
  } cases[] = {
      {"in order of ident, an empty slot inside the run",
       {{0, seattle("T")}, {2, seattle("V")}, {5, tacoma("T")}, {7, tacoma("V")}},
       {{0, 2}, {5, 7}}},
      {"out of order",
       {{1, tacoma("V")}, {3, seattle("T")}, {6, other}, {8, tacoma("D")}, {9, seattle("V")}},
       {{1, 8}, {3, 9}}},
  };
  for (const auto& c : cases) {
    // Zeroed bytes make every slot empty until a record is copied in. At five records to a block,
    // the two blocks hold slots 0 to 9, and the pairs 1 with 8 and 3 with 9 reach from one block
    // into the other.
    std::vector<std::uint8_t> blocks(2 * kBlockBytes, 0);
    for (const auto& [slot, rec] : c.slots)
      std::memcpy(blocks.data() + file_record_offset(slot), rec.bytes.data(), kRecordBytes);
    // A leftover pair, which must be gone from the result.
    std::vector<HalfPair> pairs = {{7, 7}};
    pair_slot_halves(blocks.data(), 2, pairs);
    // HalfPair declares no equality, so its numbers are copied into std::pair for EXPECT_EQ.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> found;
    for (const HalfPair& pair : pairs) found.emplace_back(pair.first, pair.second);
    EXPECT_EQ(found, c.pairs) << c.title;
  }
}

}  // namespace
}  // namespace navtool
