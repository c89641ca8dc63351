#include "navtool/access/record_halves.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "navtool/access/block_file.h"
#include "navtool/access/facility_codes.h"
#include "navtool/access/facility_kind.h"

namespace navtool {

void add_halves(const NavaidRecord& rec, std::uint64_t order, std::vector<Half>& halves) {
  constexpr std::size_t kType = record_field::kFacilityType;
  Half half{rec, order};
  half.rec.bytes[kType + 1] = ' ';
  for (std::size_t i = 0; i < facility_code_count(rec); ++i) {
    half.rec.bytes[kType] = static_cast<std::uint8_t>(facility_code(rec, i));
    halves.push_back(half);
  }
}

int compare_keys(const NavaidRecord& a, const NavaidRecord& b) {
  return std::memcmp(a.bytes.data(), b.bytes.data(), kRecordKeyBytes);
}

void sort_halves(std::vector<Half>& halves) {
  std::stable_sort(halves.begin(), halves.end(),
                   [](const Half& a, const Half& b) { return compare_keys(a.rec, b.rec) < 0; });
}

std::vector<Half> read_halves(const std::string& name) {
  BlockFile in;
  open_block_file(in, name);
  std::vector<Half> halves;
  for_each_record(
      in, [&](const NavaidRecord& rec, std::uint64_t order) { add_halves(rec, order, halves); });
  require_whole_blocks(in);
  close_block_file(in);
  sort_halves(halves);
  return halves;
}

std::size_t key_run_end(const std::vector<Half>& halves, std::size_t first) {
  std::size_t end = first + 1;
  while (end < halves.size() && compare_keys(halves[end].rec, halves[first].rec) == 0) ++end;
  return end;
}

namespace {

constexpr std::size_t kCode = record_field::kFacilityType;

// Orders records by every byte but the first code, so that the halves of
// one station lie side by side.
int compare_but_code(const NavaidRecord& a, const NavaidRecord& b) {
  if (const int c = std::memcmp(a.bytes.data(), b.bytes.data(), kCode)) return c;
  return std::memcmp(a.bytes.data() + kCode + 1, b.bytes.data() + kCode + 1,
                     kRecordBytes - kCode - 1);
}

// Makes first the station of first and second.
void join_pair(NavaidRecord& first, const NavaidRecord& second) {
  const char codes[2] = {facility_code(first, 0), facility_code(second, 0)};
  const FacilityKind kind = facility_kind(std::string_view(codes, 2));
  const std::string_view type =
      kind == FacilityKind::other ? std::string_view(codes, 2) : kind_text(kind).type;
  first.bytes[kCode] = static_cast<std::uint8_t>(type[0]);
  first.bytes[kCode + 1] = static_cast<std::uint8_t>(type[1]);
}

// A hash of every byte of rec but the first code: records equal in all but
// the code have the same; records that only share a hash are told apart by
// their bytes.
std::uint64_t hash_but_code(const NavaidRecord& rec) {
  std::array<std::uint8_t, 56> bytes{};  // the record, whole 8-byte words
  static_assert(kRecordBytes <= bytes.size());
  std::copy_n(rec.bytes.begin(), kRecordBytes, bytes.begin());
  bytes[kCode] = 0;
  std::uint64_t hash = 0;
  for (std::size_t i = 0; i < bytes.size(); i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes.data() + i, 8);
    hash = (hash ^ word) * 0x9E3779B97F4A7C15u;
    hash ^= hash >> 29;
  }
  return hash;
}

}  // namespace

void join_halves(std::vector<NavaidRecord>& records, std::vector<std::uint8_t>& joined) {
  // The records of one code in groups of one hash, each a chain in file
  // order (next, from the first of the group to its tail): those equal in
  // all but the code are in one group. The groups are found in a table of
  // their first records (open addressing by hash, at most half full), so
  // that no record is compared but with the others of its group. Places
  // are 32 bits: a file of more records could not be held.
  constexpr std::uint32_t kNone = 0xFFFFFFFF;
  int bits = 4;  // of a slot's number
  while ((std::size_t{1} << bits) < 2 * records.size()) ++bits;
  const std::size_t slots = std::size_t{1} << bits;
  std::vector<std::uint32_t> table(slots, kNone), next(records.size(), kNone),
      tail(records.size(), kNone);  // tail: of a group, at its first record
  std::vector<std::uint64_t> hashes(records.size());
  for (std::uint32_t i = 0; i < records.size(); ++i) {
    if (facility_code_count(records[i]) != 1) continue;
    const std::uint64_t hash = hashes[i] = hash_but_code(records[i]);
    std::size_t slot = static_cast<std::size_t>(hash >> (64 - bits));
    while (table[slot] != kNone && hashes[table[slot]] != hash) slot = (slot + 1) & (slots - 1);
    if (table[slot] == kNone) {
      table[slot] = tail[i] = i;
    } else {
      next[tail[table[slot]]] = i;
      tail[table[slot]] = i;
    }
  }
  std::vector<std::uint8_t> gone(records.size(), 0), made(records.size(), 0);
  // Within a group, in file order: each record not yet joined takes the
  // first later one of another code that equals it in all else.
  for (std::uint32_t head = 0; head < records.size(); ++head) {
    if (tail[head] == kNone || next[head] == kNone) continue;  // no group, or one of one
    for (std::uint32_t at = head; at != kNone; at = next[at]) {
      NavaidRecord& first = records[at];
      if (gone[at] || facility_code_count(first) == 2) continue;
      for (std::uint32_t other = next[at]; other != kNone; other = next[other]) {
        const NavaidRecord& second = records[other];
        if (gone[other] || facility_code_count(second) == 2 ||
            facility_code(second, 0) == facility_code(first, 0) ||
            compare_but_code(first, second) != 0)
          continue;
        join_pair(first, second);
        gone[other] = 1;
        made[at] = 1;
        break;
      }
    }
  }
  joined.clear();
  joined.reserve(records.size());
  std::size_t kept = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (gone[i]) continue;
    records[kept++] = records[i];
    joined.push_back(made[i]);
  }
  records.resize(kept);
}

std::string quoted_key(const NavaidRecord& rec) {
  return "\"" + std::string(record_chars(rec, 0, kRecordKeyBytes)) + "\"";
}

}  // namespace navtool
