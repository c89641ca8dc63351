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

// Pairs the halves of the key at stands on. Sets partner to one entry per
// new half of the key: the index of its old half counted from
// at.old_first, or kNoPartner (record_match.h) for a record that is new.
void pair_key_run(const std::vector<Half>& old, const std::vector<Half>& fresh, const KeyRuns& at,
                  std::vector<std::size_t>& partner);

// The index of the new half (from at.fresh_first) paired with old half i,
// or kNoPartner.
std::size_t partner_of_old(const std::vector<std::size_t>& partner, std::size_t i);

}  // namespace navtool
