// What check calls wrong: slots the program's reader (first byte 0x14) or
// sort (first byte a space) passes over, so that commands disagree about
// what the file holds; a size that is not whole blocks (the program stops
// with error 100 there); bytes after the five slots that the writers leave
// zero; records of one key (ident and one facility code, as U's sort
// hands a record over once for each code) that the update merge cannot
// tell apart, having no state code, or the same state and position, or
// being more than the merge keeps of a key; and
// positions that cannot be right: beyond the poles or the date line, or
// minutes that are 60 or more or disagree in sign with their degrees; and
// every doubt load has about a record (record_rules.h), which load
// --lenient lets in. Every value a PackedReal can hold is finite, so reals
// need no other test.
// An index file or a text file (file_kind.h) is no data file at all:
// check says so once instead of reporting its every slot.
// Checked as update files of a master (--master), the files are also
// wrong where they update a key that the master holds once with more than
// one record: U updates the master's record with one of them, which the
// sort's order picks, and adds the others beside it.
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "navtool/access/block_file.h"
#include "navtool/access/file_kind.h"
#include "navtool/access/record_halves.h"
#include "navtool/access/record_position.h"
#include "navtool/access/record_rules.h"
#include "navtool/access/sort_capacity.h"
#include "navtool/commands/command_line.h"
#include "navtool/commands/commands.h"
#include "navtool/formats/number_text.h"
#include "navtool/run/tool_exit.h"
#include "records/blocks.h"
#include "records/record_match.h"
#include "records/record_text.h"

namespace navtool {
namespace {

struct CheckState {
  std::string name;                 // the file, at the start of every line
  long problems = 0;                // problems found
  long max_listed = 0;              // problems listed at most
  std::vector<std::string> listed;  // the first max_listed of them
  FileKindCounts kind;              // what the file looks like
  long told_apart = 0;              // keys of several records that U tells apart
};

CheckState check;

// The command line of check.
struct CheckCommandLine {
  std::vector<std::string> files;  // the data files, checked in turn
  long max_problems = 20;          // listed at most a file
  std::string master;              // the master the files are update files of; empty: none
};

CheckCommandLine check_line;

// The master the files are checked as update files of (--master).
struct CheckedMaster {
  std::string name;          // as messages show it; empty when the files are masters
  std::vector<Half> halves;  // its records, one facility code each, sorted by key
};

CheckedMaster master;

// How many records of the master hold the key of rec.
std::size_t master_records_of_key(const NavaidRecord& rec) {
  const auto [first, end] =
      std::equal_range(master.halves.begin(), master.halves.end(), Half{rec, 0},
                       [](const Half& a, const Half& b) { return compare_keys(a.rec, b.rec) < 0; });
  return static_cast<std::size_t>(end - first);
}

void problem(const std::string& what) {
  ++check.problems;
  if (static_cast<long>(check.listed.size()) < check.max_listed) check.listed.push_back(what);
}

std::string real_text(const PackedReal& real) {
  std::array<char, kNumberTextMax> text;
  return std::string(text.data(), format_real(real, text.data()));
}

void check_position(const NavaidRecord& rec, const PositionAxis& axis, std::uint64_t order) {
  const std::int16_t whole = record_int16(rec, axis.offset);
  const PackedReal minutes = record_real(rec, axis.offset + 2);
  const PositionFaults faults = position_faults(whole, minutes, axis.limit);
  const std::string at = place_text(order) + ": " + std::string(field_name(axis.field)) + ": ";
  if (faults.beyond_limit) {
    std::array<char, kNumberTextMax> text;
    problem(at + std::string(text.data(), format_position(whole, minutes, text.data())) +
            " degrees is beyond " + std::to_string(static_cast<int>(axis.limit)));
  }
  if (faults.minutes_to_60) problem(at + "minutes " + real_text(minutes) + " are not below 60");
  if (faults.signs_differ)
    problem(at + "degrees " + std::to_string(whole) + " and minutes " + real_text(minutes) +
            " differ in sign");
}

// "block B, slot S: freq: outside ...", as load says it of a row.
void doubt_problem(const RecordDoubt& doubt, std::uint64_t order) {
  problem(place_text(order) + ": " + std::string(field_name(doubt.field)) + ": " + doubt.what);
}

void check_record(const NavaidRecord& rec, std::uint64_t order) {
  count_file_record(check.kind, rec);
  if (reader_skips_slot(rec.bytes.data()))
    problem(place_text(order) + ": begins with 0x14, which the program's record reader skips");
  if (sort_input_skips_slot(rec.bytes.data()))
    problem(place_text(order) + ": begins with a space, which the sort skips");
  // Load's doubts and the position's faults, in column order.
  const RecordDoubts doubts = record_doubts(rec);
  std::size_t next = 0;
  for (const PositionAxis& axis : kPositionAxes) {
    for (; next < doubts.count && doubts.list[next].field < axis.field; ++next)
      doubt_problem(doubts.list[next], order);
    check_position(rec, axis, order);
  }
  for (; next < doubts.count; ++next) doubt_problem(doubts.list[next], order);
}

// The state code and position of a half, which U tells records of one key
// apart by.
std::string state_and_position(const Half& half) {
  return std::string(state_code_of(half.rec).view()) + '\0' +
         std::string(record_chars(half.rec, kPositionOffset, kPositionBytes));
}

// A key that several records hold is a problem only where U cannot tell
// one of them from the others: a record with no state code, or one whose
// state and position another record of the key has too; or where they are
// more than the merge keeps of one key, which makes U refuse every update
// of it; or, in an update file, where the master holds the key once. The
// keys whose records U does tell apart are counted in check.told_apart.
void check_repeated_keys(std::vector<Half>& halves) {
  sort_halves(halves);
  std::vector<const Half*> run;
  for (std::size_t first = 0, end = 0; first < halves.size(); first = end) {
    end = key_run_end(halves, first);
    if (end - first < 2) continue;
    run.clear();
    for (std::size_t i = first; i < end; ++i) run.push_back(&halves[i]);
    std::stable_sort(run.begin(), run.end(), [](const Half* a, const Half* b) {
      return state_and_position(*a) < state_and_position(*b);
    });
    bool told_apart = true;
    const std::string key = quoted_key(halves[first].rec);
    if (end - first > kKeyRunBound) {
      problem(place_text(halves[first].order) + ": key " + key + " is held by " +
              std::to_string(end - first) + " records, more than the " +
              std::to_string(kKeyRunBound) +
              " of one key that U keeps, and U refuses every update of such a key");
      told_apart = false;
    }
    if (!master.name.empty() && master_records_of_key(halves[first].rec) == 1) {
      problem(place_text(halves[first].order) + ": key " + key + " is held by " +
              std::to_string(end - first) + " records here and by one in " + master.name +
              ": U updates that one with one of them, which the sort's order picks, and adds " +
              (end - first == 2 ? "the other" : "the others"));
      told_apart = false;
    }
    for (std::size_t i = 0, same = 0; i < run.size(); ++i) {
      if (state_and_position(*run[i]) != state_and_position(*run[same])) same = i;
      const CountedString<2> code = state_code_of(run[i]->rec);
      if (state_code_blank(code)) {
        problem(place_text(run[i]->order) + ": key " + key +
                " is held by other records too, and this one has no state code to tell it apart");
      } else if (same != i) {
        problem(place_text(run[i]->order) + ": key " + key + ", state " + std::string(code.view()) +
                " and position are also those at " + place_text(run[same]->order));
      } else {
        continue;
      }
      told_apart = false;
    }
    if (told_apart) ++check.told_apart;
  }
}

// Checks one file and writes its report; returns its exit status.
int check_file(const std::string& data_name, long max_problems) {
  BlockFile in;
  if (!try_open_block_file(in, data_name)) return kExitTrouble;
  check = CheckState{};
  check.name = in.name;
  check.max_listed = max_problems;
  std::vector<Half> halves;
  std::uint64_t records = 0;
  std::uint64_t sort_items = 0;
  const auto each_record = [&](const NavaidRecord& rec, std::uint64_t order) {
    ++records;
    sort_items += static_cast<std::uint64_t>(sort_items_of_slot(rec.bytes.data()));
    add_halves(rec, order, halves);
    check_record(rec, order);
  };
  const auto after_block = [&](const BlockBytes& block) {
    count_file_bytes(check.kind, block.data(), block.size());
    if (std::any_of(block.begin() + kSlotsPerBlock * kRecordBytes, block.end(),
                    [](std::uint8_t b) { return b != 0; }))
      problem("block " + std::to_string(in.blocks) + ": non-zero bytes after the five slots");
  };
  for_each_record(in, each_record, after_block);
  close_block_file(in);
  if (in.tail_bytes != 0) {
    count_file_bytes(check.kind, in.block.data(), in.tail_bytes);
    problem(std::to_string(in.tail_bytes) +
            " bytes after the last whole block (the size is not a multiple of 255)");
  }
  check_repeated_keys(halves);
  const FileKind kind = file_kind(check.kind);
  if (kind == FileKind::index || kind == FileKind::text) {
    check.problems = 0;
    check.listed.clear();
    problem(kind == FileKind::index
                ? "looks like an index file (only idents, 51 to a block), not a data file"
                : file_kind_problem(kind));
  } else {
    if (check.told_apart != 0)
      warn(check.name + ": " + counted(check.told_apart, "key") +
           " held by more than one record, which U tells apart by state and position");
    note_sort_capacity(check.name, sort_items);  // no damage: a size the sort cannot take
  }
  for (const std::string& line : check.listed)
    std::printf("%s: %s\n", check.name.c_str(), line.c_str());
  std::printf("%s: %s, %s, %s\n", check.name.c_str(), counted(in.blocks, "block").c_str(),
              counted(records, "record").c_str(), counted(in.empty_slots, "empty slot").c_str());
  const long left_out = check.problems - static_cast<long>(check.listed.size());
  if (check.problems == 0)
    std::printf("%s: no problems\n", check.name.c_str());
  else if (left_out == 0)
    std::printf("%s: %s\n", check.name.c_str(), counted(check.problems, "problem").c_str());
  else
    std::printf("%s: %s, %ld not listed (see --max-problems)\n", check.name.c_str(),
                counted(check.problems, "problem").c_str(), left_out);
  return check.problems == 0 ? kExitOk : kExitFound;
}

}  // namespace

void declare_check(CLI::App& command) {
  command.add_option("FILE", check_line.files, "Data files")->required();
  takes_text(command.add_option("-m,--max-problems", check_line.max_problems,
                                "List at most N problems a file (default 20)"));
  command.add_option("--master", check_line.master,
                     "Check the files as update files of this master file too");
  command.footer(
      "Reports blocks, records and empty slots, and as problems: slots beginning with\n"
      "0x14 or a space, a size that is not whole 255-byte blocks, non-zero bytes after\n"
      "the five slots of a block, records of one key (ident and facility code) that U\n"
      "cannot tell apart (no state code, or the same state and position), a key of\n"
      "more than 64 records (U refuses every update of it), impossible positions,\n"
      "each doubt load has about a record (a type that is not one or two capitals, a\n"
      "frequency outside its kind's band, a variation beyond 180 or without E or W:\n"
      "what load --lenient lets in), and a file that looks like an index file. Keys\n"
      "held by more than one record that U tells apart by state and position are\n"
      "counted on standard error. With --master the files are update files of that\n"
      "master, and a key it holds once that a file updates with more than one record\n"
      "is a problem too: U updates the one with one of them, which the sort's order\n"
      "picks, and adds the others.\n"
      "Exit status 1 when there is a problem, 2 when a file cannot be read.");
}

int run_check() {
  std::vector<std::string> inputs = check_line.files;
  if (!check_line.master.empty()) inputs.push_back(check_line.master);
  require_one_stdin("check", inputs);
  if (check_line.max_problems < 0) fail("check: --max-problems: must be 0 or more");
  master = CheckedMaster{};
  if (!check_line.master.empty()) {
    master.name = shown_name(check_line.master);
    master.halves = read_halves(check_line.master);
  }
  int status = kExitOk;
  for (const std::string& name : check_line.files)
    status = std::max(status, check_file(name, check_line.max_problems));
  return finish(status);
}

}  // namespace navtool
