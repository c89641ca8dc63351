// Which record of an old file a record of a new file is, among the halves
// of one key (record_halves.h), paired the way the update merge pairs an
// update record with a master record: by state code, then by position.
//   1. Records that are byte for byte the same pair first, in file order.
//   2. Each new record left, in file order, takes the one old record of its
//      state not yet paired; among several of its state, the one at its
//      position, or the first of several there, or else the nearest.
//   3. When each file holds the key once, the two pair whatever their
//      state, as the merge pairs a key that the master holds once.
// A blank state code matches nothing (record_match.h).
// The old halves of a key are indexed (by bytes; by state, latitude and
// position), so a key of n records pairs in about n log n steps, not n * n.
// The nearest is sought outward by latitude: only old records of one state
// on one latitude at many longitudes still cost a look at each.
#pragma once

#include <cstddef>
#include <vector>

#include "navtool/access/record_halves.h"
#include "records/record_match.h"

namespace navtool {

// Where two files sorted by key (sort_halves) stand in a walk key by key:
// the runs of halves of the key in hand, [old_first, old_end) of the old
// file and [fresh_first, fresh_end) of the new one, one of them empty when
// only one file holds the key.
struct KeyRuns {
  std::size_t old_first = 0, old_end = 0, fresh_first = 0, fresh_end = 0;
};

// Moves at to the next key of either file, the lower one first; false when
// both files are done. Start with a KeyRuns of zeros.
bool next_key_runs(const std::vector<Half>& old, const std::vector<Half>& fresh, KeyRuns& at);

// The pairs of the key in hand, both ways.
struct KeyPairs {
  // Per new half (from at.fresh_first): its old half, or kNoPartner.
  std::vector<std::size_t> of_fresh;
  std::vector<std::size_t> of_old;  // per old half (from at.old_first): its new half, or kNoPartner
};

// Pairs the halves of the key at stands on: sets pairs to one entry per
// new half of the key and one per old half, the index of its partner
// counted from the other run's first, or kNoPartner (record_match.h) for a
// record that is new or removed. Keeps its index from key to key, so a key
// allocates only when it is the longest run so far.
void pair_key_run(const std::vector<Half>& old, const std::vector<Half>& fresh, const KeyRuns& at,
                  KeyPairs& pairs);

// The square of the distance step 2 measures between two records, in
// minutes of arc on a flat earth: longitude shortened by the cosine of the
// mean latitude. Never less than the square of the latitudes' difference.
double pairing_distance_squared(const NavaidRecord& a, const NavaidRecord& b);

}  // namespace navtool
