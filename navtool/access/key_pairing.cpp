#include "navtool/access/key_pairing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "records/counted_string.h"
#include "records/packed_real.h"
#include "records/record_match.h"
#include "records/record_text.h"

namespace navtool {
namespace {

namespace rf = record_field;

// A position in minutes, as the key builder reckons it.
double minutes_of(const NavaidRecord& rec, std::size_t degrees_offset) {
  return record_int16(rec, degrees_offset) * 60.0 +
         packed_real_value(record_real(rec, degrees_offset + 2));
}

// An old half of the key that step 2 may give to a new one: not paired by
// its bytes, and of a state code that is not blank.
struct Placed {
  CountedString<2> state;     // its state code
  double lat = 0;             // its latitude in minutes
  const NavaidRecord* rec{};  // the record
  std::size_t index = 0;      // its index in the key's old run
};

// The slots of one state code in by_place.
struct StateRun {
  CountedString<2> state;          // the code
  std::size_t first = 0, end = 0;  // [first, end) of by_place
  std::size_t unpaired = 0;        // how many of them no new half has taken
};

// The old halves of the key in hand as the two steps look them up; kept
// from key to key for the room its vectors have grown.
struct PairingIndex {
  // Old indices by record bytes, file order among equals.
  std::vector<std::size_t> by_bytes;
  // At the first of equal bytes in by_bytes: how many of them step 1 took.
  std::vector<std::size_t> bytes_taken;
  // Step 2's candidates by state, latitude, position bytes, file order.
  std::vector<Placed> by_place;
  // The state codes of by_place, in its order.
  std::vector<StateRun> states;
  // Per slot of by_place, the slots of its state at its very position:
  // [position_first, position_end). They are all as near as each other, so
  // the first free one stands for them all.
  std::vector<std::size_t> position_first, position_end;
  // Skip links over the slots of by_place that step 2 took: right[k] is k
  // while slot k is free, else a slot nearer the next free one (the last
  // entry, one past the slots, is always free). left is the same walking
  // down, shifted by one: left[k + 1] for slot k, left[0] stands for none.
  std::vector<std::size_t> right, left;
};

PairingIndex pairing;

int compare_bytes(const NavaidRecord& a, const NavaidRecord& b) {
  return std::memcmp(a.bytes.data(), b.bytes.data(), a.bytes.size());
}

int compare_positions(const NavaidRecord& a, const NavaidRecord& b) {
  return std::memcmp(a.bytes.data() + kPositionOffset, b.bytes.data() + kPositionOffset,
                     kPositionBytes);
}

// Step 1's index: the old halves by their bytes.
void index_bytes(const Half* old, std::size_t old_count) {
  std::vector<std::size_t>& by_bytes = pairing.by_bytes;
  by_bytes.resize(old_count);
  for (std::size_t i = 0; i < old_count; ++i) by_bytes[i] = i;
  std::sort(by_bytes.begin(), by_bytes.end(), [old](std::size_t a, std::size_t b) {
    const int order = compare_bytes(old[a].rec, old[b].rec);
    return order != 0 ? order < 0 : a < b;
  });
  pairing.bytes_taken.assign(old_count, 0);
}

// Step 1 for one new record: the first old record of its very bytes that
// no new one took before it; kNoPartner when none is left.
std::size_t same_bytes_partner(const NavaidRecord& rec, const Half* old) {
  const std::vector<std::size_t>& by_bytes = pairing.by_bytes;
  const auto group = std::lower_bound(
      by_bytes.begin(), by_bytes.end(), rec,
      [old](std::size_t i, const NavaidRecord& r) { return compare_bytes(old[i].rec, r) < 0; });
  const std::size_t first = static_cast<std::size_t>(group - by_bytes.begin());
  const std::size_t next = first + (first < by_bytes.size() ? pairing.bytes_taken[first] : 0);
  if (next == by_bytes.size() || compare_bytes(old[by_bytes[next]].rec, rec) != 0)
    return kNoPartner;
  ++pairing.bytes_taken[first];
  return by_bytes[next];
}

bool placed_before(const Placed& a, const Placed& b) {
  if (a.state.view() != b.state.view()) return a.state.view() < b.state.view();
  if (a.lat != b.lat) return a.lat < b.lat;
  const int by_position = compare_positions(*a.rec, *b.rec);
  return by_position != 0 ? by_position < 0 : a.index < b.index;
}

// Step 2's index: the old halves step 1 left that have a state code, by
// state, then by latitude (the nearest is sought outward from the new
// record's), then by position bytes and file order (the first at a
// position is the first of its slots).
void index_places(const Half* old, std::size_t old_count, const std::vector<std::size_t>& of_old) {
  std::vector<Placed>& by_place = pairing.by_place;
  by_place.clear();
  for (std::size_t i = 0; i < old_count; ++i) {
    if (of_old[i] != kNoPartner) continue;
    const CountedString<2> state = state_code_of(old[i].rec);
    if (state_code_blank(state)) continue;
    by_place.push_back({state, minutes_of(old[i].rec, rf::kLatDegrees), &old[i].rec, i});
  }
  std::sort(by_place.begin(), by_place.end(), placed_before);
  pairing.states.clear();
  for (std::size_t k = 0; k < by_place.size(); ++k) {
    if (k == 0 || by_place[k].state.view() != pairing.states.back().state.view())
      pairing.states.push_back({by_place[k].state, k, k, 0});
    ++pairing.states.back().end;
    ++pairing.states.back().unpaired;
  }
  const std::size_t count = by_place.size();
  pairing.position_first.resize(count);
  pairing.position_end.resize(count);
  for (std::size_t k = 0; k < count; ++k) {
    const bool starts = k == 0 || by_place[k - 1].state.view() != by_place[k].state.view() ||
                        compare_positions(*by_place[k - 1].rec, *by_place[k].rec) != 0;
    pairing.position_first[k] = starts ? k : pairing.position_first[k - 1];
  }
  for (std::size_t k = count; k-- > 0;) {
    const bool ends = k + 1 == count || pairing.position_first[k + 1] != pairing.position_first[k];
    pairing.position_end[k] = ends ? k + 1 : pairing.position_end[k + 1];
  }
  pairing.right.resize(count + 1);
  pairing.left.resize(count + 1);
  for (std::size_t k = 0; k <= count; ++k) pairing.right[k] = pairing.left[k] = k;
}

// Follows skip links from k to the entry that links to itself, halving
// the path on the way so that later walks are short.
std::size_t follow_links(std::vector<std::size_t>& links, std::size_t k) {
  while (links[k] != k) {
    links[k] = links[links[k]];
    k = links[k];
  }
  return k;
}

// The first free slot at or after k (one past the slots when none).
std::size_t free_at_or_after(std::size_t k) { return follow_links(pairing.right, k); }

// One more than the last free slot before k (0 when none).
std::size_t free_before(std::size_t k) { return follow_links(pairing.left, k); }

void take_slot(std::size_t k, StateRun& run) {
  pairing.right[k] = k + 1;
  pairing.left[k + 1] = k;
  --run.unpaired;
}

// Among the free slots of run, the one nearest rec (the first in file order
// of several as near), lat rec's latitude and at where it stands among
// them. Walks out both ways from at, a position at a time and the nearer
// latitude first, until the latitude alone puts every slot left farther
// than the nearest found: a distance is never less than its latitude part.
std::size_t nearest_slot(const NavaidRecord& rec, double lat, const StateRun& run, std::size_t at) {
  const std::vector<Placed>& by_place = pairing.by_place;
  constexpr double kNone = std::numeric_limits<double>::infinity();
  std::size_t nearest = kNoPartner;
  double nearest_distance = kNone;
  // The next free slot upwards, and one more than the next downwards.
  std::size_t up = free_at_or_after(at), down = free_before(at);
  for (;;) {
    const bool has_up = up < run.end;
    const bool has_down = down > run.first;
    if (!has_up && !has_down) break;
    const double lat_up = has_up ? lat - by_place[up].lat : 0;
    const double lat_down = has_down ? lat - by_place[down - 1].lat : 0;
    const double bound_up = has_up ? lat_up * lat_up : kNone;
    const double bound_down = has_down ? lat_down * lat_down : kNone;
    const bool go_up = bound_up <= bound_down;
    if ((go_up ? bound_up : bound_down) > nearest_distance) break;
    // Upwards the slot met is the first free one of its position; downwards
    // the last, and the first is sought.
    const std::size_t k = go_up ? up : free_at_or_after(pairing.position_first[down - 1]);
    const double d = pairing_distance_squared(rec, *by_place[k].rec);
    if (d < nearest_distance ||
        (d == nearest_distance && by_place[k].index < by_place[nearest].index)) {
      nearest = k;
      nearest_distance = d;
    }
    if (go_up)
      up = free_at_or_after(pairing.position_end[k]);
    else
      down = free_before(pairing.position_first[k]);
  }
  return nearest;
}

// Step 2 for one new record: its partner among the old ones not taken, as
// an index of the key's old run, and taken; kNoPartner when none.
std::size_t state_partner(const NavaidRecord& rec) {
  const CountedString<2> state = state_code_of(rec);
  if (state_code_blank(state)) return kNoPartner;
  const auto found = std::lower_bound(
      pairing.states.begin(), pairing.states.end(), state,
      [](const StateRun& run, const CountedString<2>& s) { return run.state.view() < s.view(); });
  if (found == pairing.states.end() || found->state.view() != state.view()) return kNoPartner;
  StateRun& run = *found;
  if (run.unpaired == 0) return kNoPartner;
  std::size_t slot = free_at_or_after(run.first);
  if (run.unpaired > 1) {
    const double lat = minutes_of(rec, rf::kLatDegrees);
    const std::vector<Placed>& by_place = pairing.by_place;
    const auto first = by_place.begin() + static_cast<std::ptrdiff_t>(run.first);
    const auto end = by_place.begin() + static_cast<std::ptrdiff_t>(run.end);
    const std::size_t at = static_cast<std::size_t>(
        std::lower_bound(first, end, rec,
                         [lat](const Placed& p, const NavaidRecord& r) {
                           return p.lat != lat ? p.lat < lat : compare_positions(*p.rec, r) < 0;
                         }) -
        by_place.begin());
    slot = free_at_or_after(at);
    if (slot >= run.end || !same_position(rec, *by_place[slot].rec))
      slot = nearest_slot(rec, lat, run, at);
  }
  take_slot(slot, run);
  return pairing.by_place[slot].index;
}

}  // namespace

void pair_key_run(const std::vector<Half>& old_file, const std::vector<Half>& fresh_file,
                  const KeyRuns& at, KeyPairs& pairs) {
  const Half* old = old_file.data() + at.old_first;
  const Half* fresh = fresh_file.data() + at.fresh_first;
  const std::size_t old_count = at.old_end - at.old_first;
  const std::size_t fresh_count = at.fresh_end - at.fresh_first;
  pairs.of_fresh.assign(fresh_count, kNoPartner);
  pairs.of_old.assign(old_count, kNoPartner);
  const auto pair = [&pairs](std::size_t j, std::size_t i) {
    pairs.of_fresh[j] = i;
    pairs.of_old[i] = j;
  };
  // One record each side pairs by every step: by its bytes, by its state,
  // or as the one of its key.
  if (old_count == 1 && fresh_count == 1) {
    pair(0, 0);
    return;
  }
  if (old_count == 0 || fresh_count == 0) return;
  index_bytes(old, old_count);
  for (std::size_t j = 0; j < fresh_count; ++j) {
    const std::size_t i = same_bytes_partner(fresh[j].rec, old);
    if (i != kNoPartner) pair(j, i);
  }
  index_places(old, old_count, pairs.of_old);
  for (std::size_t j = 0; j < fresh_count; ++j) {
    if (pairs.of_fresh[j] != kNoPartner) continue;
    const std::size_t i = state_partner(fresh[j].rec);
    if (i != kNoPartner) pair(j, i);
  }
}

double pairing_distance_squared(const NavaidRecord& a, const NavaidRecord& b) {
  // A flat earth is near enough to tell which of a few stations of one
  // ident is meant.
  const double lat_a = minutes_of(a, rf::kLatDegrees), lat_b = minutes_of(b, rf::kLatDegrees);
  double dlon = std::fabs(minutes_of(a, rf::kLonDegrees) - minutes_of(b, rf::kLonDegrees));
  if (dlon > 180 * 60) dlon = 360 * 60 - dlon;
  const double dlat = lat_a - lat_b;
  const double shrink = std::cos((lat_a + lat_b) / 2 / 60 * 3.14159265358979323846 / 180);
  return dlat * dlat + dlon * dlon * shrink * shrink;
}

bool next_key_runs(const std::vector<Half>& old, const std::vector<Half>& fresh, KeyRuns& at) {
  at.old_first = at.old_end;
  at.fresh_first = at.fresh_end;
  const bool old_left = at.old_first < old.size(), fresh_left = at.fresh_first < fresh.size();
  if (!old_left && !fresh_left) return false;
  const int order = !old_left     ? 1
                    : !fresh_left ? -1
                                  : compare_keys(old[at.old_first].rec, fresh[at.fresh_first].rec);
  at.old_end = order <= 0 ? key_run_end(old, at.old_first) : at.old_first;
  at.fresh_end = order >= 0 ? key_run_end(fresh, at.fresh_first) : at.fresh_first;
  return true;
}

}  // namespace navtool
