#include "records/record_match.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/navaid_fixtures.h"

namespace {

using test_support::make_record;

NavaidRecord at(const char* name, int lat, int lon) {
  return make_record(
      {.ident = "AB", .types = "N", .name = name, .lat_degrees = lat, .lon_degrees = lon});
}

TEST(PartnerOf, StateThenPositionAmongTheRecordsNotTaken) {
  // Two of Georgia at different places, one of Texas, one without a state.
  const std::vector<NavaidRecord> keyed = {at("PUTNY,GA", 31, -84), at("ROME,ga", 34, -85),
                                           at("TOMHI,TX", 29, -95), at("NOWHERE", 40, -100)};
  const struct {
    const char* title;
    NavaidRecord update;
    std::vector<std::uint8_t> taken;
    std::size_t partner;
  } rows[] = {
      {"one of the state", at("TOMHI,TX", 1, 1), {0, 0, 0, 0}, 2},
      {"state in small letters, one left", at("PUTNY,  Ga", 0, 0), {0, 1, 0, 0}, 0},
      {"several of the state: the one at the position", at("X,GA", 34, -85), {0, 0, 0, 0}, 1},
      {"several of the state, none at the position", at("X,GA", 35, -85), {0, 0, 0, 0}, kNoPartner},
      {"no record of the state", at("X,FL", 31, -84), {0, 0, 0, 0}, kNoPartner},
      {"the one of the state taken", at("X,TX", 29, -95), {0, 0, 1, 0}, kNoPartner},
      {"a blank state matches nothing", at("NOWHERE", 40, -100), {0, 0, 0, 0}, kNoPartner},
      {"a comma and spaces only", at("NOWHERE,", 40, -100), {0, 0, 0, 0}, kNoPartner},
      {"a deletion with its state", at("*DELETE,TX", 0, 0), {0, 0, 0, 0}, 2},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(partner_of(row.update, keyed.data(), row.taken.data(), keyed.size()), row.partner)
        << row.title;
  }
}

TEST(PartnerOf, TwoOfOneStateAtOnePositionAreNotToldApart) {
  const std::vector<NavaidRecord> keyed = {at("A,GA", 31, -84), at("B,GA", 31, -84)};
  const std::vector<std::uint8_t> none = {0, 0}, first = {1, 0};
  EXPECT_EQ(partner_of(at("C,GA", 31, -84), keyed.data(), none.data(), 2), kNoPartner);
  EXPECT_EQ(partner_of(at("C,GA", 31, -84), keyed.data(), first.data(), 2), 1u);
}

}  // namespace
