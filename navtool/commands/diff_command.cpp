// Records are compared in their one-code halves, so that a record of two
// facility codes and the two records U makes of it are the same, and
// paired within a key as the update merge pairs them: by state code, then
// by position (key_pairing.h). As diff and cmp do, the status is 1 when
// the files differ.
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "navtool/access/key_pairing.h"
#include "navtool/access/record_halves.h"
#include "navtool/commands/command_line.h"
#include "navtool/commands/commands.h"
#include "navtool/formats/csv_out.h"
#include "navtool/formats/record_fields.h"
#include "navtool/run/tool_exit.h"

namespace navtool {
namespace {

// A row names the record as people know it, by its name (with the state)
// and position, beside its key: three NDBs may share the ident AB.
constexpr std::array<std::string_view, 9> kDiffHeader = {"change", "ident", "type", "name", "lat",
                                                         "lon",    "field", "old",  "new"};

struct DiffState {
  bool summary = false;  // count, write no rows
  long added = 0, removed = 0, changed = 0;
  std::array<long, kFieldCount> changed_fields{};
};

DiffState diff;

// The command line of diff.
struct DiffCommandLine {
  std::string old_name, new_name;  // the data files before and after
  bool summary = false;            // --summary
};

DiffCommandLine diff_line;

// One row: the change, the key, name and position of rec (the old record
// of a change), and field, old and new texts.
void put_change(std::string_view change, const NavaidRecord& rec, std::string_view field,
                std::string_view old_text, std::string_view new_text) {
  if (diff.summary) return;
  FieldText ident, name, lat, lon;
  const std::string_view key_type = record_chars(rec, record_field::kFacilityType, 1);
  const std::array<std::string_view, kDiffHeader.size()> row = {
      change,
      format_field(rec, Field::ident, ident),
      key_type,
      format_field(rec, Field::name, name),
      format_field(rec, Field::lat, lat),
      format_field(rec, Field::lon, lon),
      field,
      old_text,
      new_text};
  put_csv_row(stdout, row);
}

bool same_bytes(const NavaidRecord& a, const NavaidRecord& b, const FieldBytes& where) {
  return std::memcmp(a.bytes.data() + where.offset, b.bytes.data() + where.offset, where.width) ==
         0;
}

void put_changed_fields(const NavaidRecord& old_rec, const NavaidRecord& new_rec) {
  if (old_rec.bytes == new_rec.bytes) return;
  ++diff.changed;
  for (std::size_t column = 0; column < kFieldCount; ++column) {
    const Field field = field_at(column);
    if (same_bytes(old_rec, new_rec, field_bytes(field))) continue;
    ++diff.changed_fields[column];
    FieldText old_text, new_text;
    put_change("changed", old_rec, field_name(field), format_field(old_rec, field, old_text),
               format_field(new_rec, field, new_text));
  }
}

// The rows of one key: its old records in file order, each changed or
// removed, then the new records that pair with none.
void diff_key(const std::vector<Half>& old, const std::vector<Half>& fresh, const KeyRuns& at,
              KeyPairs& pairs) {
  pair_key_run(old, fresh, at, pairs);
  for (std::size_t i = 0; i < at.old_end - at.old_first; ++i) {
    const std::size_t j = pairs.of_old[i];
    const NavaidRecord& rec = old[at.old_first + i].rec;
    if (j != kNoPartner) {
      put_changed_fields(rec, fresh[at.fresh_first + j].rec);
    } else {
      ++diff.removed;
      put_change("removed", rec, "", "", "");
    }
  }
  for (std::size_t j = 0; j < pairs.of_fresh.size(); ++j) {
    if (pairs.of_fresh[j] != kNoPartner) continue;
    ++diff.added;
    put_change("added", fresh[at.fresh_first + j].rec, "", "", "");
  }
}

// "3 added", "1 removed", "4 changed: 3 name, 1 freq".
void put_summary() {
  std::printf("%ld added\n%ld removed\n%ld changed", diff.added, diff.removed, diff.changed);
  const char* separator = ": ";
  for (std::size_t column = 0; column < kFieldCount; ++column) {
    if (diff.changed_fields[column] == 0) continue;
    const std::string name(field_name(field_at(column)));
    std::printf("%s%ld %s", separator, diff.changed_fields[column], name.c_str());
    separator = ", ";
  }
  std::printf("\n");
}

int diff_files(const std::string& old_name, const std::string& new_name, bool summary) {
  const std::vector<Half> old = read_halves(old_name);
  const std::vector<Half> fresh = read_halves(new_name);
  diff = DiffState{};
  diff.summary = summary;
  if (!summary) put_csv_row(stdout, kDiffHeader);
  KeyRuns at;
  KeyPairs pairs;
  while (next_key_runs(old, fresh, at)) diff_key(old, fresh, at, pairs);
  if (summary) put_summary();
  const bool differ = diff.added + diff.removed + diff.changed != 0;
  return finish(differ ? kExitFound : kExitOk);
}

}  // namespace

void declare_diff(CLI::App& command) {
  command.add_option("OLD", diff_line.old_name, "Data file before")->required();
  command.add_option("NEW", diff_line.new_name, "Data file after")->required();
  command.add_flag("-s,--summary", diff_line.summary,
                   "Count the added, removed and changed records, by field");
  command.footer(
      "Compares the records one facility code at a time, as U sorts them, so a record\n"
      "of two codes and its two one-code records are the same. Pairs them as U does:\n"
      "by key (ident and code), then by state code, then by position (the nearest where\n"
      "none is equal). Writes CSV rows change,ident,type,name,lat,lon,field,old,new:\n"
      "'added' and 'removed' for records in one file only, and one 'changed' row for\n"
      "each field that differs, with both values; each row names its record by its\n"
      "name and position (the old ones, for a change). --summary writes the counts.\n"
      "Exit status 0 when the files hold the same records, 1 when they differ.");
}

int run_diff() {
  require_one_stdin("diff", {diff_line.old_name, diff_line.new_name});
  return diff_files(diff_line.old_name, diff_line.new_name, diff_line.summary);
}

}  // namespace navtool
