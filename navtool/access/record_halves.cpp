#include "navtool/access/record_halves.h"

#include <algorithm>
#include <array>
#include <bit>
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

// What the pairing says of a record while it pairs: the index of its
// partner when it is the first of a pair, else one of these.
constexpr std::uint32_t kUnpaired = 0xFFFFFFFF;    // it stays as it is
constexpr std::uint32_t kJoinedAway = 0xFFFFFFFE;  // it is the second of a pair: it goes

// True when the records of bytes a and b are equal in every byte but the
// first code.
bool equal_but_code(const std::uint8_t* a, const std::uint8_t* b) {
  return std::memcmp(a, b, kCode) == 0 &&
         std::memcmp(a + kCode + 1, b + kCode + 1, kRecordBytes - kCode - 1) == 0;
}

// A hash of the ident, the second type character, the frequency and the
// position of a record: records equal in all but the first code have the
// same; records that only share a hash are told apart by all their bytes.
std::uint32_t hash_but_code(const std::uint8_t* rec) {
  std::array<std::uint8_t, 24> bytes;  // bytes 0 to 7 and 31 to 46, whole 8-byte words
  std::memcpy(bytes.data(), rec, 8);
  std::memcpy(bytes.data() + 8, rec + record_field::kLatDegrees, 16);
  bytes[kCode] = 0;
  std::uint64_t hash = 0;
  for (std::size_t i = 0; i < bytes.size(); i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes.data() + i, 8);
    hash = (hash ^ word) * 0x9E3779B97F4A7C15u;
    hash ^= hash >> 29;
  }
  return static_cast<std::uint32_t>(hash >> 32);
}

bool one_code(const std::uint8_t* rec) { return rec[kCode + 1] == ' '; }

// The ident of a record as a number that orders as its bytes do.
std::uint64_t ident_number(const std::uint8_t* rec) {
  static_assert(record_field::kIdent == 0 && record_field::kIdentWidth == 5);
  std::uint64_t number = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&number, rec, 8);  // the ident and the 3 bytes after it, within the record
    number = __builtin_bswap64(number) >> 24;
  } else {
    for (std::size_t i = 0; i < 5; ++i) number = number << 8 | rec[i];
  }
  return number;
}

// Within places[first] to places[end - 1], record numbers in file order:
// each record of one code not yet joined takes the first later one of
// another code that equals it in all else. may_equal(one, other) is false
// for two that surely differ. pairing.free(i) says whether record i is
// not yet joined; pairing.join(one, other) joins them.
template <typename Records, typename Places, typename MayEqual, typename Pairing>
void pair_in_order(const Records& records, const Places& places, std::size_t first, std::size_t end,
                   MayEqual&& may_equal, Pairing& pairing) {
  for (std::size_t a = first; a + 1 < end; ++a) {
    const std::uint32_t one = places[a];
    if (!pairing.free(one) || !one_code(records[one])) continue;
    for (std::size_t c = a + 1; c < end; ++c) {
      const std::uint32_t other = places[c];
      if (!may_equal(one, other) || !pairing.free(other) || !one_code(records[other]) ||
          records[other][kCode] == records[one][kCode] ||
          !equal_but_code(records[one], records[other]))
        continue;
      pairing.join(one, other);
      break;
    }
  }
}

// The pairing of a whole file as a table: pair[i] is the partner of record
// i when it is the first of a pair, else kUnpaired or kJoinedAway.
struct TablePairing {
  std::vector<std::uint32_t>& pair;

  bool free(std::uint32_t i) const { return pair[i] == kUnpaired; }
  void join(std::uint32_t one, std::uint32_t other) {
    pair[one] = other;
    pair[other] = kJoinedAway;
  }
};

// The records of a file the program's sort wrote stand in order of ident,
// and only records of one ident can pair: each run of an ident is paired
// alone, with no hash and no memory a record. Each record of a run is
// compared with those after it, so runs of at most kRunMost records cost
// at most kRunMost / 2 comparisons a record (the world's list has idents
// of 22 records). False, pairs then in no particular state, when the
// idents are out of order or one has more records.
constexpr std::size_t kRunMost = 64;

// The pairing of one run of at most kRunMost records, held as run[0] to
// run[size - 1]: a bit for each of them joined, the pairs added to pairs
// as they are made, in order of their first records, by their indices.
struct RunPairing {
  const std::array<std::uint32_t, kRunMost>& index;  // of run[k]
  std::vector<HalfPair>& pairs;
  std::uint64_t taken = 0;  // bit k for run[k], joined

  bool free(std::uint32_t k) const { return (taken >> k & 1) == 0; }
  void join(std::uint32_t one, std::uint32_t other) {
    taken |= std::uint64_t{1} << one | std::uint64_t{1} << other;
    pairs.push_back({index[one], index[other]});
  }
};
static_assert(kRunMost <= 64);

// The records for_each(take) hands to take(bytes, index), in file order
// and by ascending index, paired run by run of an ident: take returns
// false, and for_each then does too at once, when the idents are out of
// order or one has more than kRunMost records. False then.
template <typename ForEach>
bool pair_in_ident_runs(ForEach&& for_each, std::vector<HalfPair>& pairs) {
  struct Identity {
    std::uint32_t operator[](std::size_t k) const { return static_cast<std::uint32_t>(k); }
  };
  pairs.clear();
  std::array<const std::uint8_t*, kRunMost> run;  // the records of the run in hand
  std::array<std::uint32_t, kRunMost> index;      // and their indices
  std::size_t size = 0;
  std::uint64_t ident = 0;  // of the run
  // Most records of an ident are other stations, elsewhere: eight bytes
  // of their position spare most comparisons of all their bytes.
  const auto same_place = [&run](std::uint32_t a, std::uint32_t b) {
    return std::memcmp(run[a] + record_field::kLatDegrees, run[b] + record_field::kLatDegrees, 8) ==
           0;
  };
  const auto pair_run = [&] {
    RunPairing pairing{index, pairs};
    pair_in_order(run, Identity{}, 0, size, same_place, pairing);
  };
  const bool in_runs = for_each([&](const std::uint8_t* rec, std::size_t i) {
    const std::uint64_t next = ident_number(rec);
    if (next != ident || size == 0) {
      if (next < ident) return false;
      if (size > 1) pair_run();
      size = 0;
      ident = next;
    } else if (size == kRunMost) {
      return false;
    }
    run[size] = rec;
    index[size++] = static_cast<std::uint32_t>(i);
    return true;
  });
  if (!in_runs) return false;
  if (size > 1) pair_run();
  return true;
}

// pair_halves of records in no order: the records of one code in buckets
// by the top bits of their hash, each bucket in file order (a counting
// sort): those equal in all but the code are in one bucket, a record or
// two a bucket, so that no record is compared but with the few others of
// its bucket. Places are 32 bits.
void pair_by_hash(const std::vector<const std::uint8_t*>& records, std::vector<HalfPair>& pairs) {
  int bits = 4;  // of a bucket's number
  while ((std::size_t{2} << bits) < records.size()) ++bits;
  const auto bucket = [bits](std::uint32_t h) { return h >> (32 - bits); };
  const std::size_t buckets = std::size_t{1} << bits;
  // edge[b]: first records a bucket is to hold (counted at edge[b] and
  // summed), then, once they are placed from the last back, where bucket b
  // starts: bucket b is edge[b] to edge[b + 1].
  std::vector<std::uint32_t> hash(records.size()), edge(buckets + 1, 0);
  for (std::size_t i = 0; i < records.size(); ++i)
    if (one_code(records[i])) ++edge[bucket(hash[i] = hash_but_code(records[i]))];
  for (std::size_t b = 1; b <= buckets; ++b) edge[b] += edge[b - 1];
  std::vector<std::uint32_t> in_buckets(edge[buckets]);  // record numbers, bucket by bucket
  for (std::size_t i = records.size(); i-- > 0;)
    if (one_code(records[i])) in_buckets[--edge[bucket(hash[i])]] = static_cast<std::uint32_t>(i);
  std::vector<std::uint32_t> pair(records.size(), kUnpaired);
  TablePairing table{pair};
  // Those equal in all else share a bucket, in file order; the hash
  // spares most comparisons of their bytes.
  const auto same_hash = [&hash](std::uint32_t a, std::uint32_t b) { return hash[a] == hash[b]; };
  for (std::size_t b = 0; b < buckets; ++b)
    pair_in_order(records, in_buckets, edge[b], edge[b + 1], same_hash, table);
  pairs.clear();
  for (std::size_t i = 0; i < records.size(); ++i)
    if (pair[i] < kJoinedAway) pairs.push_back({static_cast<std::uint32_t>(i), pair[i]});
}

}  // namespace

void pair_halves(const std::vector<const std::uint8_t*>& records, std::vector<HalfPair>& pairs) {
  const auto each_record = [&records](auto&& take) {
    for (std::size_t i = 0; i < records.size(); ++i)
      if (!take(records[i], i)) return false;
    return true;
  };
  if (records.size() < kJoinedAway && pair_in_ident_runs(each_record, pairs)) return;
  pair_by_hash(records, pairs);
}

void pair_slot_halves(const std::uint8_t* blocks, std::size_t block_count,
                      std::vector<HalfPair>& pairs) {
  // The records of the slots not empty, as for_each_slot_in_place hands
  // them out, by slot number.
  const auto each_record = [blocks, block_count](auto&& take) {
    for (std::size_t block = 0; block < block_count; ++block) {
      const std::uint8_t* rec = blocks + block * kBlockBytes;
      for (std::size_t slot = 0; slot < kSlotsPerBlock; ++slot, rec += kRecordBytes)
        if (rec[0] != 0 && !take(rec, block * kSlotsPerBlock + slot)) return false;
    }
    return true;
  };
  if (block_count * kSlotsPerBlock < kJoinedAway && pair_in_ident_runs(each_record, pairs)) return;
  std::vector<const std::uint8_t*> records;
  std::vector<std::uint32_t> slot;  // of records[i]
  each_record([&](const std::uint8_t* rec, std::size_t i) {
    records.push_back(rec);
    slot.push_back(static_cast<std::uint32_t>(i));
    return true;
  });
  pair_by_hash(records, pairs);
  for (HalfPair& pair : pairs) pair = {slot[pair.first], slot[pair.second]};
}

void join_pair(NavaidRecord& first, const std::uint8_t* second) {
  const char codes[2] = {facility_code(first, 0), static_cast<char>(second[kCode])};
  const FacilityKind kind = facility_kind(std::string_view(codes, 2));
  const std::string_view type =
      kind == FacilityKind::other ? std::string_view(codes, 2) : kind_text(kind).type;
  first.bytes[kCode] = static_cast<std::uint8_t>(type[0]);
  first.bytes[kCode + 1] = static_cast<std::uint8_t>(type[1]);
}

void join_halves(std::vector<NavaidRecord>& records, std::vector<std::uint8_t>& joined) {
  std::vector<const std::uint8_t*> bytes(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) bytes[i] = records[i].bytes.data();
  std::vector<HalfPair> pairs;
  pair_halves(bytes, pairs);
  std::vector<std::uint32_t> pair(records.size(), kUnpaired);
  for (const HalfPair& p : pairs) {
    pair[p.first] = p.second;
    pair[p.second] = kJoinedAway;
  }
  joined.clear();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (pair[i] == kJoinedAway) continue;
    NavaidRecord rec = records[i];
    if (pair[i] != kUnpaired) join_pair(rec, records[pair[i]].bytes.data());
    records[kept++] = rec;
    joined.push_back(pair[i] != kUnpaired);
  }
  records.resize(kept);
}

std::string quoted_key(const NavaidRecord& rec) {
  return "\"" + std::string(record_chars(rec, 0, kRecordKeyBytes)) + "\"";
}

}  // namespace navtool
