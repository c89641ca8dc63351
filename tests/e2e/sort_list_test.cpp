// The S and L commands end to end: the dialogue, the count lines, the
// listing and the sorted file and index, the failure paths and the files
// they leave, sorting in place and sorting through the work file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/console_text.h"
#include "tests/support/e2e_expect.h"
#include "tests/support/fault_sessions.h"
#include "tests/support/navaid_fixtures.h"
#include "tests/support/sort_console.h"

namespace test_support {
namespace {

std::string sort_dialogue() {
  return std::string(kMasterPrompt) + std::string(kRebuildPrompt) + kFieldPrompt +
         std::string(kListingPrompt);
}

std::string list_dialogue() {
  return std::string(kMasterPrompt) + kFieldPrompt + std::string(kListingPrompt);
}

std::string written(long count) { return count_line(count, " records Written."); }

// One master with a two-type record, an empty slot, a slot that begins with
// 0x14 (sorted) and one that begins with a space (skipped), over two blocks.
const NavaidRecord kTwin = make_record(
    {.ident = "TWO", .types = "VT", .name = "TWIN, CA", .lat_degrees = 10, .lon_degrees = -100});
const NavaidRecord kMarked = make_record({.ident = "\x14MRK", .types = "N", .name = "MARKED, TX"});
const NavaidRecord kSpaceLed = make_record({.ident = " SP", .types = "V", .name = "SPACE, AZ"});
const NavaidRecord kSouth =
    make_record({.ident = "SOU", .types = "V", .name = "SOUTH, CA", .lat_degrees = -5});
const NavaidRecord kOne =
    make_record({.ident = "ONE", .types = "V", .name = "ONE, CA", .lat_degrees = 1});
const NavaidRecord kArizona = make_record({.ident = "AZV", .types = "V", .name = "ARIZONA, AZ"});
const std::string kMixedMaster =
    data_file({kTwin, empty_slot(), kMarked, kSpaceLed, kSouth, kOne, kArizona});

// By F, S, L: type letter, then state code, then position (south first).
const std::vector<NavaidRecord> kMixedSorted = {kMarked, with_type(kTwin, 'T'), kArizona, kSouth,
                                                kOne,    with_type(kTwin, 'V')};

TEST(SortCommandTest, SortsByFieldsOneRecordPerType) {
  const std::string screen =
      listing_line(Target::screen, kBlank, "\x14MRK", "N", "MARKED, TX") +
      listing_line(Target::screen, kBlank, "TWO", "T", "TWIN, CA", " 10: 0.0", "-100: 0.0") +
      listing_line(Target::screen, kBlank, "AZV", "V", "ARIZONA, AZ") +
      listing_line(Target::screen, kBlank, "SOU", "V", "SOUTH, CA", " -5: 0.0") +
      listing_line(Target::screen, kBlank, "ONE", "V", "ONE, CA", "  1: 0.0") +
      listing_line(Target::screen, kBlank, "TWO", "V", "TWIN, CA", " 10: 0.0", "-100: 0.0");
  const std::string sorted = written_data_file(kMixedSorted);
  const E2eCase rows[] = {
      {"fsl with the index, listed on the screen",
       {{"NAV", kMixedMaster}},
       "s\nNAV\ny\nfsl\ns\nq\n",
       menu() + sort_dialogue() + input_phase_line(5, 6) + screen + written(6) + menu(),
       {{"NAV", kMixedMaster},
        {"AIRPORTS.NEW", sorted},
        {"AIRINDEX.NEW", index_file(kMixedSorted)}},
       {"NAV", "AIRPORTS.NEW", "AIRINDEX.NEW"}},
      {"FSL without the index, listed nowhere",
       {{"NAV", kMixedMaster}},
       "s\nNAV\nn\nFSL\nn\nq\n",
       menu() + sort_dialogue() + input_phase_line(5, 6) + written(6) + menu(),
       {{"NAV", kMixedMaster}, {"AIRPORTS.NEW", sorted}},
       {"NAV", "AIRPORTS.NEW"}},
  };
  for (const E2eCase& row : rows) run_case(row);
}

TEST(ListCommandTest, ListsByStateAndByPositionValue) {
  const NavaidRecord kTexas = make_record({.ident = "TXX", .types = "V", .name = "TEX,TX"});
  const NavaidRecord kNoComma = make_record({.ident = "NOC", .types = "V", .name = "NO COMMA"});
  const NavaidRecord kAlaska = make_record({.ident = "AKX", .types = "V", .name = "ALASKA, ak"});
  const std::string states = data_file({kTexas, kNoComma, kAlaska, kArizona});

  const auto at = [](const char* ident, int lat, double lat_min, int lon) {
    return make_record({.ident = ident,
                        .types = "N",
                        .name = "POS",
                        .lat_degrees = lat,
                        .lat_minutes = lat_min,
                        .lon_degrees = lon});
  };
  const std::string positions =
      data_file({at("P90", 90, 0, 0), at("P10E", 10, 0, 5), at("P01", 1, 0, 0), at("PS", -10, 0, 0),
                 at("P10W", 10, 0, -5), at("PM", -32, -8, 0)});
  const auto pos_line = [](const char* ident, const char* lat, const char* lon) {
    return listing_line(Target::screen, kBlank, ident, "N", "POS", lat, lon);
  };
  const E2eCase rows[] = {
      {"by S: no state code (two spaces) first",
       {{"NAV", states}},
       "l\nNAV\ns\ns\nq\n",
       menu() + list_dialogue() + input_phase_line(4, 4) +
           listing_line(Target::screen, kBlank, "NOC", "V", "NO COMMA") +
           listing_line(Target::screen, kBlank, "AKX", "V", "ALASKA, ak") +
           listing_line(Target::screen, kBlank, "AZV", "V", "ARIZONA, AZ") +
           listing_line(Target::screen, kBlank, "TXX", "V", "TEX,TX") + written(4) + menu(),
       {{"NAV", states}},
       {"NAV"}},
      {"by L: south before north, 1 before 10 before 90, west before east",
       {{"NAV", positions}},
       "l\nNAV\nL\ns\nq\n",
       menu() + list_dialogue() + input_phase_line(6, 6) + pos_line("PM", "-32:-8.0", "  0: 0.0") +
           pos_line("PS", "-10: 0.0", "  0: 0.0") + pos_line("P01", "  1: 0.0", "  0: 0.0") +
           pos_line("P10W", " 10: 0.0", " -5: 0.0") + pos_line("P10E", " 10: 0.0", "  5: 0.0") +
           pos_line("P90", " 90: 0.0", "  0: 0.0") + written(6) + menu(),
       {{"NAV", positions}},
       {"NAV"}},
  };
  for (const E2eCase& row : rows) run_case(row);
}

TEST(SortCommandTest, EmptyMissingAndClashingMasters) {
  const std::string zero_block(255, '\0');
  const std::string nav = data_file({kOne});
  const E2eCase rows[] = {
      {"S of an empty master writes an empty file and index",
       {{"NAV", ""}},
       "s\nNAV\ny\ni\nn\nq\n",
       menu() + sort_dialogue() + input_phase_line(0, 0) + written(0) + menu(),
       {{"NAV", ""}, {"AIRPORTS.NEW", zero_block}, {"AIRINDEX.NEW", zero_block}},
       {"NAV", "AIRPORTS.NEW", "AIRINDEX.NEW"}},
      {"L of an empty master",
       {{"NAV", ""}},
       "l\nNAV\ni\nn\nq\n",
       menu() + list_dialogue() + input_phase_line(0, 0) + written(0) + menu(),
       {{"NAV", ""}},
       {"NAV"}},
      {"end of input at the sort fields keeps the earlier index",
       {{"NAV", nav}, {"AIRINDEX.NEW", "earlier"}},
       "s\nNAV\ny\n",
       menu() + std::string(kMasterPrompt) + std::string(kRebuildPrompt) + kFieldPrompt +
           end_of_input(),
       {{"NAV", nav}, {"AIRINDEX.NEW", "earlier"}},
       {"AIRINDEX.NEW", "NAV"},
       1},
      {"S of a missing master asks nothing more",
       {},
       "s\nNOPE\nq\n",
       menu() + std::string(kMasterPrompt) + file_not_found("NOPE") + menu(),
       {},
       {}},
      {"L of a missing master asks nothing more",
       {},
       "l\nNOPE\nq\n",
       menu() + std::string(kMasterPrompt) + file_not_found("NOPE") + menu(),
       {},
       {}},
      {"L refuses the work file as master",
       {{"SOWRK.$$$", nav}},
       "l\nSOWRK.$$$\nq\n",
       menu() + std::string(kMasterPrompt) + clash_line("SOWRK.$$$") + menu(),
       {{"SOWRK.$$$", nav}},
       {"SOWRK.$$$"}},
      {"L refuses the printer file as master, which its listing would grow",
       {{"LPT1", nav}},
       "l\nLPT1\nq\n",
       menu() + std::string(kMasterPrompt) + clash_line("LPT1") + menu(),
       {{"LPT1", nav}},
       {"LPT1"}},
      {"S refuses the work file as master before the index question",
       {{"SOWRK.$$$", nav}},
       "s\n./SOWRK.$$$\nq\n",
       menu() + std::string(kMasterPrompt) + clash_line("SOWRK.$$$") + menu(),
       {{"SOWRK.$$$", nav}},
       {"SOWRK.$$$"}},
      {"S with the index refuses the index file as master",
       {{"AIRINDEX.NEW", nav}},
       "s\nAIRINDEX.NEW\ny\nq\n",
       menu() + std::string(kMasterPrompt) + std::string(kRebuildPrompt) +
           clash_line("AIRINDEX.NEW") + menu(),
       {{"AIRINDEX.NEW", nav}},
       {"AIRINDEX.NEW"}},
      {"S without the index sorts the index file's namesake",
       {{"AIRINDEX.NEW", nav}},
       "s\nAIRINDEX.NEW\nn\ni\nn\nq\n",
       menu() + sort_dialogue() + input_phase_line(1, 1) + written(1) + menu(),
       {{"AIRINDEX.NEW", nav}, {"AIRPORTS.NEW", written_data_file({kOne})}},
       {"AIRINDEX.NEW", "AIRPORTS.NEW"}},
  };
  for (const E2eCase& row : rows) run_case(row);
}

TEST(SortCommandTest, SortsTheNewMasterInPlace) {
  const std::vector<NavaidRecord> master = {kSouth, kArizona, kOne};
  const std::vector<NavaidRecord> sorted = {kArizona, kOne, kSouth};
  run_case({"AIRPORTS.NEW as master",
            {{"AIRPORTS.NEW", data_file(master)}},
            "s\nAIRPORTS.NEW\ny\ni\nn\nq\n",
            menu() + sort_dialogue() + input_phase_line(3, 3) + written(3) + menu(),
            {{"AIRPORTS.NEW", written_data_file(sorted)}, {"AIRINDEX.NEW", index_file(sorted)}},
            {"AIRPORTS.NEW", "AIRINDEX.NEW"}});
}

TEST(SortCommandTest, TooManyItemsFailsAndKeepsTheEarlierFiles) {
  // 16,384 two-type records give 32,768 items, one more than the engine takes.
  const std::string big = data_file(scrambled_records(16384, "VT"));
  const std::string small = data_file({kOne});
  const std::string failed = input_phase_line(16384, 32768) + lines({"Sort for BIG failed."});
  // The first S leaves AIRPORTS.NEW and AIRINDEX.NEW; the failing S drops
  // the index it was writing and keeps both as they were.
  run_case({"S then S and L of 32,768 items",
            {{"BIG", big}, {"SMALL", small}},
            "s\nSMALL\ny\ni\nn\ns\nBIG\ny\ni\nn\nl\nBIG\ni\nn\nq\n",
            menu() + sort_dialogue() + input_phase_line(1, 1) + written(1) + menu() +
                sort_dialogue() + failed + menu() + list_dialogue() + failed + menu(),
            {{"BIG", big},
             {"SMALL", small},
             {"AIRPORTS.NEW", written_data_file({kOne})},
             {"AIRINDEX.NEW", index_file({kOne})}},
            {"AIRINDEX.NEW", "AIRPORTS.NEW", "BIG", "SMALL"},
            0,
            "orvane: S: BIG holds 32,768 sort items; the sort takes at most 32,767\n"
            "orvane: L: BIG holds 32,768 sort items; the sort takes at most 32,767\n"});
}

TEST(SortCommandTest, TooLittleMemoryFailsBeforeReading) {
  // 158 units of 16 bytes leave no page for one item: the engine reads
  // nothing, so the commands close the master themselves.
  ScratchFolder folder;
  place_files(folder.path, {{"NAV", kMixedMaster}});
  const RunResult result = run_program(folder.path, "s\nNAV\ny\ni\nn\nl\nNAV\ni\nn\nq\n",
                                       {{"ORVANE_FREE_UNITS", "158"}});
  const std::string failed = lines({"Sort for NAV failed."});
  expect_run(result, menu() + sort_dialogue() + failed + menu() + list_dialogue() + failed + menu(),
             0,
             "orvane: S: NAV: too little memory for one page of the sort\n"
             "orvane: L: NAV: too little memory for one page of the sort\n");
  expect_files(folder.path, {{"NAV", kMixedMaster}});
  expect_file_names(folder.path, {"NAV"});
}

TEST(SortCommandTest, MasterAboveMemoryPagesThroughTheWorkFile) {
  // With the default memory figure the pages hold 9,526 items; a work file
  // already there is replaced and then removed by a run that overflows.
  const std::vector<NavaidRecord> master = scrambled_records(9600, "V");
  run_case({"9,600 records by I",
            {{"NAV", data_file(master)}, {"SOWRK.$$$", "stale"}},
            "s\nNAV\nn\ni\nn\nq\n",
            menu() + sort_dialogue() + input_phase_line(9600, 9600) + written(9600) + menu(),
            {{"AIRPORTS.NEW", written_data_file(sorted_by_ident(master))}},
            {"AIRPORTS.NEW", "NAV"}});
}

// Every file operation of an S with the index failing in turn, with the
// sort going through the work file: the master never changes; a failed sort
// leaves neither the sorted file nor the index; the countdown ends at the
// first run that meets no fault.
TEST(SortCommandTest, EachFileOperationFailingInTurn) {
  const std::vector<NavaidRecord> sorted = {
      kMarked, kArizona, kOne, kSouth, with_type(kTwin, 'T'), with_type(kTwin, 'V')};
  run_fault_countdown({
      .title = "S",
      .inputs = {{"NAV", kMixedMaster}},
      .typed = "s\nNAV\ny\nif\nn\nq\n",
      .free_units = kThreeItemUnits,
      .most_runs = 400,
      .complete = menu() + sort_dialogue() + input_phase_line(5, 6) + written(6) + menu(),
      .complete_files = {{"AIRPORTS.NEW", written_data_file(sorted)},
                         {"AIRINDEX.NEW", index_file(sorted)}},
      .endings = {{"Sort for NAV failed.", {"AIRPORTS.NEW", "AIRINDEX.NEW"}},
                  {"File NAV  cannot be read: Input/output error", {}}},
  });
}

}  // namespace
}  // namespace test_support
