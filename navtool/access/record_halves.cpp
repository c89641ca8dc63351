#include "navtool/access/record_halves.h"

#include <algorithm>
#include <cstring>

#include "navtool/access/block_file.h"
#include "navtool/access/facility_codes.h"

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

std::string quoted_key(const NavaidRecord& rec) {
  return "\"" + std::string(record_chars(rec, 0, kRecordKeyBytes)) + "\"";
}

}  // namespace navtool
