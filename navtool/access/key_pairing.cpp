#include "navtool/access/key_pairing.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "records/packed_real.h"
#include "records/record_match.h"

namespace navtool {
namespace {

namespace rf = record_field;

// A position in minutes, as the key builder reckons it.
double minutes_of(const NavaidRecord& rec, std::size_t degrees_offset) {
  return record_int16(rec, degrees_offset) * 60.0 +
         packed_real_value(record_real(rec, degrees_offset + 2));
}

// The square of the distance between two positions in minutes of arc,
// longitude shortened by the cosine of the latitude; a flat earth is near
// enough to tell which of a few stations of one ident is meant.
double distance_squared(const NavaidRecord& a, const NavaidRecord& b) {
  const double lat_a = minutes_of(a, rf::kLatDegrees), lat_b = minutes_of(b, rf::kLatDegrees);
  double dlon = std::fabs(minutes_of(a, rf::kLonDegrees) - minutes_of(b, rf::kLonDegrees));
  if (dlon > 180 * 60) dlon = 360 * 60 - dlon;
  const double dlat = lat_a - lat_b;
  const double shrink = std::cos((lat_a + lat_b) / 2 / 60 * 3.14159265358979323846 / 180);
  return dlat * dlat + dlon * dlon * shrink * shrink;
}

// Step 2 for one new record: its partner among the old ones not taken.
std::size_t state_partner(const NavaidRecord& rec, const Half* old, std::size_t old_count,
                          const std::vector<std::uint8_t>& taken) {
  std::size_t of_state = 0, first = kNoPartner, at_position = kNoPartner, nearest = kNoPartner;
  double nearest_distance = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < old_count; ++i) {
    if (taken[i] != 0 || !same_state(rec, old[i].rec)) continue;
    if (of_state++ == 0) first = i;
    if (at_position == kNoPartner && same_position(rec, old[i].rec)) at_position = i;
    const double d = distance_squared(rec, old[i].rec);
    if (d < nearest_distance) {
      nearest_distance = d;
      nearest = i;
    }
  }
  if (of_state <= 1) return first;
  return at_position != kNoPartner ? at_position : nearest;
}

}  // namespace

void pair_key_run(const std::vector<Half>& old_file, const std::vector<Half>& fresh_file,
                  const KeyRuns& at, std::vector<std::size_t>& partner) {
  const Half* old = old_file.data() + at.old_first;
  const Half* fresh = fresh_file.data() + at.fresh_first;
  const std::size_t old_count = at.old_end - at.old_first;
  const std::size_t fresh_count = at.fresh_end - at.fresh_first;
  partner.assign(fresh_count, kNoPartner);
  std::vector<std::uint8_t> taken(old_count, 0);
  std::size_t paired = 0;
  const auto pair = [&](std::size_t j, std::size_t i) {
    partner[j] = i;
    taken[i] = 1;
    ++paired;
  };
  for (std::size_t j = 0; j < fresh_count; ++j) {
    for (std::size_t i = 0; i < old_count; ++i) {
      if (taken[i] == 0 && old[i].rec.bytes == fresh[j].rec.bytes) {
        pair(j, i);
        break;
      }
    }
  }
  for (std::size_t j = 0; j < fresh_count; ++j) {
    if (partner[j] != kNoPartner) continue;
    const std::size_t i = state_partner(fresh[j].rec, old, old_count, taken);
    if (i != kNoPartner) pair(j, i);
  }
  if (old_count == 1 && fresh_count == 1 && paired == 0) pair(0, 0);
}

std::size_t partner_of_old(const std::vector<std::size_t>& partner, std::size_t i) {
  for (std::size_t j = 0; j < partner.size(); ++j)
    if (partner[j] == i) return j;
  return kNoPartner;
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
