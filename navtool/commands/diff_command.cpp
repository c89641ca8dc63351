// Records are matched by record key (ident and first type letter), as the
// update merge matches them. Records of one key in one file are paired in
// file order, so a repeated key shows as added or removed copies. As diff
// and cmp do, the status is 1 when the files differ.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "navtool/data/block_file.h"
#include "navtool/commands/commands.h"
#include "navtool/formats/csv_out.h"
#include "navtool/formats/record_fields.h"
#include "navtool/data/tool_exit.h"

namespace navtool {
namespace {

constexpr std::array<std::string_view, 6> kDiffHeader = {"change", "ident", "type",
                                                         "field",  "old",   "new"};

// The non-empty records of a data file in file order.
std::vector<NavaidRecord> read_records(const std::string& name) {
  BlockFile in;
  open_block_file(in, name);
  std::vector<NavaidRecord> records;
  for_each_record(in, [&](const NavaidRecord& rec, std::uint64_t) { records.push_back(rec); });
  require_whole_blocks(in);
  close_block_file(in);
  return records;
}

int compare_keys(const NavaidRecord& a, const NavaidRecord& b) {
  return std::memcmp(a.bytes.data(), b.bytes.data(), kRecordKeyBytes);
}

void sort_by_key(std::vector<NavaidRecord>& records) {
  std::stable_sort(records.begin(), records.end(), [](const NavaidRecord& a, const NavaidRecord& b) {
    return compare_keys(a, b) < 0;
  });
}

// One row: the change, the key of rec, and field, old and new texts.
bool any_change = false;

void put_change(std::string_view change, const NavaidRecord& rec, std::string_view field,
                std::string_view old_text, std::string_view new_text) {
  any_change = true;
  FieldText ident_text;
  const std::string_view key_type(reinterpret_cast<const char*>(rec.bytes.data()) +
                                      record_field::kFacilityType, 1);
  const std::array<std::string_view, 6> row = {
      change, format_field(rec, Field::ident, ident_text), key_type, field, old_text, new_text};
  put_csv_row(stdout, row);
}

bool same_bytes(const NavaidRecord& a, const NavaidRecord& b, const FieldBytes& where) {
  return std::memcmp(a.bytes.data() + where.offset, b.bytes.data() + where.offset, where.width) == 0;
}

void put_changed_fields(const NavaidRecord& old_rec, const NavaidRecord& new_rec) {
  for (std::size_t column = 0; column < kFieldCount; ++column) {
    const Field field = field_at(column);
    if (same_bytes(old_rec, new_rec, field_bytes(field))) continue;
    FieldText old_text, new_text;
    put_change("changed", old_rec, field_name(field), format_field(old_rec, field, old_text),
               format_field(new_rec, field, new_text));
  }
}

}  // namespace

int diff_command(const std::string& old_name, const std::string& new_name) {
  std::vector<NavaidRecord> old_records = read_records(old_name);
  std::vector<NavaidRecord> new_records = read_records(new_name);
  sort_by_key(old_records);
  sort_by_key(new_records);
  put_csv_row(stdout, kDiffHeader);
  std::size_t o = 0, n = 0;
  while (o < old_records.size() || n < new_records.size()) {
    const int order = o == old_records.size()   ? 1
                      : n == new_records.size() ? -1
                                                : compare_keys(old_records[o], new_records[n]);
    if (order < 0) {
      put_change("removed", old_records[o++], "", "", "");
    } else if (order > 0) {
      put_change("added", new_records[n++], "", "", "");
    } else {
      put_changed_fields(old_records[o++], new_records[n++]);
    }
  }
  return finish(any_change ? kExitFound : kExitOk);
}

}  // namespace navtool
