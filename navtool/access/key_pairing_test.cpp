/*
 * Checks the indexed pairing of old and new records against a plain scan, on random data. A seeded
 * pool makes old records for a few keys and derives new ones from them; both lists are sorted,
 * next_key_runs steps through them key by key, and pair_key_run and the scan pair the same run.
 * The results must be equal, down to which of several equally good partners is chosen. Partner
 * indices count from the start of the run, not of the list.
 */
#include "navtool/access/key_pairing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "records/record_match.h"
#include "tests/support/navaid_fixtures.h"

namespace navtool {
namespace {

// The pairing of one key's runs as the rules read, record by record over
// every old record: the reference the indexed pairing must agree with.
std::vector<std::size_t> pair_by_scanning(const Half* old, std::size_t old_count, const Half* fresh,
                                          std::size_t fresh_count) {
  std::vector<std::size_t> partner(fresh_count, kNoPartner);
  std::vector<bool> taken(old_count, false);
  std::size_t paired = 0;
  const auto pair = [&](std::size_t j, std::size_t i) {
    partner[j] = i;
    taken[i] = true;
    ++paired;
  };
  // Identical records pair first, over the whole run, before states are looked at. In a single
  // pass an earlier new record could take by its state the old record that a later one equals byte
  // for byte.
  for (std::size_t j = 0; j < fresh_count; ++j) {
    for (std::size_t i = 0; i < old_count; ++i) {
      if (!taken[i] && old[i].rec.bytes == fresh[j].rec.bytes) {
        pair(j, i);
        break;
      }
    }
  }
  for (std::size_t j = 0; j < fresh_count; ++j) {
    if (partner[j] != kNoPartner) continue;
    std::size_t of_state = 0, first = kNoPartner, at_position = kNoPartner, nearest = kNoPartner;
    double nearest_distance = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < old_count; ++i) {
      if (taken[i] || !same_state(fresh[j].rec, old[i].rec)) continue;
      if (of_state++ == 0) first = i;
      if (at_position == kNoPartner && same_position(fresh[j].rec, old[i].rec)) at_position = i;
      const double d = pairing_distance_squared(fresh[j].rec, old[i].rec);
      // The strict comparison keeps the lower index on a tie: free candidates 2, 5 and 7 at
      // squared distances 9, 4 and 4 give 5.
      if (d < nearest_distance) {
        nearest_distance = d;
        nearest = i;
      }
    }
    // A lone free record of the state is taken however far off it lies; among several, one at the
    // same position wins over the nearest. With none, first is still kNoPartner and record j stays
    // unpaired.
    const std::size_t i = of_state <= 1 ? first : at_position != kNoPartner ? at_position : nearest;
    if (i != kNoPartner) pair(j, i);
  }
  // A key with one record on either side pairs even when the states differ, unless a pass above
  // has joined the two already.
  if (old_count == 1 && fresh_count == 1 && paired == 0) pair(0, 0);
  return partner;
}

// Random records of a few keys, drawn from small pools so that runs hold
// copies, shared states (blank and one-character codes too), shared
// positions and latitudes, and new records as near to two old ones.
struct RecordPool {
  std::mt19937 random{20240601};

  // n must be at least 1, as n - 1 wraps round for 0.
  std::size_t pick(std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
  }

  NavaidRecord make(const std::string& ident) {
    static const char* const kNames[] = {"A,WA", "B,WA", "C,OR", "D,OR", "E,ID",
                                         "NONE", "F,",   "G,X",  "H,wa"};
    static const double kFrequencies[] = {108.0, 110.5, 113.2};
    test_support::RecordFields fields;
    fields.ident = ident;
    fields.name = kNames[pick(std::size(kNames))];
    fields.frequency = kFrequencies[pick(std::size(kFrequencies))];
    place(fields, pick(8), pick(8));
    return test_support::make_record(fields);
  }

  // Latitudes and longitudes on a small grid, one minute apart.
  static void place(test_support::RecordFields& fields, std::size_t lat, std::size_t lon) {
    fields.lat_degrees = 40;
    fields.lat_minutes = static_cast<double>(lat);
    fields.lon_degrees = -100;
    fields.lon_minutes = -static_cast<double>(lon);
  }

  // A new record made from an old one: the same, another frequency, moved,
  // or unrelated.
  NavaidRecord successor(const NavaidRecord& was, const std::string& ident) {
    NavaidRecord rec = was;
    switch (pick(4)) {
      case 0: return rec;
      // Flipping a bit is sure to change the bytes, so this record cannot equal its old one, while
      // its name and position stay the same.
      case 1: rec.bytes[record_field::kFrequency] ^= 0x01; return rec;
      case 2: {
        test_support::RecordFields fields;
        place(fields, pick(8), pick(8));
        const NavaidRecord moved = test_support::make_record(fields);
        for (std::size_t at = kPositionOffset; at < kPositionOffset + kPositionBytes; ++at)
          rec.bytes[at] = moved.bytes[at];
        return rec;
      }
      default: return make(ident);
    }
  }
};

TEST(KeyPairing, PairsAsTheRecordByRecordRulesDo) {
  RecordPool pool;
  for (int round = 0; round < 300; ++round) {
    std::vector<Half> old, fresh;
    const std::size_t keys = 1 + pool.pick(4);
    for (std::size_t key = 0; key < keys; ++key) {
      const std::string ident = "K" + std::to_string(key);
      // Mostly short runs, now and then a long one.
      const std::size_t longest = pool.pick(10) == 0 ? 300 : 12;
      const std::size_t old_count = pool.pick(longest + 1);
      const std::size_t fresh_count = pool.pick(longest + 1);
      std::vector<NavaidRecord> old_records;
      for (std::size_t i = 0; i < old_count; ++i) {
        old_records.push_back(pool.make(ident));
        old.push_back({old_records.back(), old.size()});
      }
      for (std::size_t j = 0; j < fresh_count; ++j) {
        // Several new records can come from one old record and so compete for it. The test for
        // zero keeps pick from being called with 0.
        const NavaidRecord rec = old_count == 0
                                     ? pool.make(ident)
                                     : pool.successor(old_records[pool.pick(old_count)], ident);
        fresh.push_back({rec, fresh.size()});
      }
    }
    sort_halves(old);
    sort_halves(fresh);
    KeyRuns at;
    KeyPairs pairs;
    while (next_key_runs(old, fresh, at)) {
      const std::size_t old_count = at.old_end - at.old_first;
      const std::size_t fresh_count = at.fresh_end - at.fresh_first;
      pair_key_run(old, fresh, at, pairs);
      const std::vector<std::size_t> expected = pair_by_scanning(
          old.data() + at.old_first, old_count, fresh.data() + at.fresh_first, fresh_count);
      // Stopping on a mismatch also keeps the lookups below in range: expected has fresh_count
      // entries, each an index within the old run or kNoPartner.
      ASSERT_EQ(pairs.of_fresh, expected)
          << "round " << round << ", " << old_count << " old, " << fresh_count << " new";
      ASSERT_EQ(pairs.of_old.size(), old_count);
      // The two directions must be inverses: this loop goes from old to new and back, the next
      // from new to old and back, so a partner noted on one side alone is caught.
      for (std::size_t i = 0; i < old_count; ++i) {
        const std::size_t j = pairs.of_old[i];
        if (j == kNoPartner) continue;
        ASSERT_LT(j, fresh_count);
        EXPECT_EQ(pairs.of_fresh[j], i) << "round " << round;
      }
      for (std::size_t j = 0; j < fresh_count; ++j) {
        if (pairs.of_fresh[j] == kNoPartner) continue;
        EXPECT_EQ(pairs.of_old[pairs.of_fresh[j]], j) << "round " << round;
      }
    }
  }
}

}  // namespace
}  // namespace navtool
