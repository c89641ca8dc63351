#include "navtool/access/record_halves.h"

#include <algorithm>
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

}  // namespace

void join_halves(std::vector<NavaidRecord>& records, std::vector<bool>& joined) {
  std::vector<std::size_t> single;  // the records of one code, by all but the code, then place
  for (std::size_t i = 0; i < records.size(); ++i)
    if (facility_code_count(records[i]) == 1) single.push_back(i);
  std::sort(single.begin(), single.end(), [&](std::size_t a, std::size_t b) {
    const int c = compare_but_code(records[a], records[b]);
    return c != 0 ? c < 0 : a < b;
  });
  std::vector<bool> gone(records.size(), false), made(records.size(), false);
  for (std::size_t run = 0; run < single.size();) {
    std::size_t end = run + 1;
    while (end < single.size() && compare_but_code(records[single[end]], records[single[run]]) == 0)
      ++end;
    // Within the run, in file order: each record not yet joined takes the
    // first later one of another code.
    for (std::size_t i = run; i < end; ++i) {
      NavaidRecord& first = records[single[i]];
      if (gone[single[i]] || facility_code_count(first) == 2) continue;
      for (std::size_t j = i + 1; j < end; ++j) {
        const NavaidRecord& second = records[single[j]];
        if (gone[single[j]] || facility_code_count(second) == 2 ||
            facility_code(second, 0) == facility_code(first, 0))
          continue;
        join_pair(first, second);
        gone[single[j]] = true;
        made[single[i]] = true;
        break;
      }
    }
    run = end;
  }
  joined.clear();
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
