// navtool on two cycles of a master file, as U will read them: delta's
// update file put through the program's own U over random pairs of files
// with repeated keys, and by cases, each with what it cannot say; diff
// pairing records of a repeated key by state and position, and its
// summary; check telling the repeated keys U can address from those it
// cannot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "records/navaid_record.h"
#include "tests/support/navaid_fixtures.h"
#include "tests/support/run_program.h"
#include "tests/support/run_tool.h"

namespace test_support {
namespace {

namespace rf = record_field;

NavaidRecord station(const char* ident, const char* types, const char* name, int lat, int lon,
                     double freq = 233) {
  return make_record({.ident = ident,
                      .types = types,
                      .frequency = freq,
                      .name = name,
                      .lat_degrees = lat,
                      .lon_degrees = lon});
}

NavaidRecord renamed(NavaidRecord rec, const std::string& name) {
  for (std::size_t i = 0; i < rf::kNameWidth; ++i)
    rec.bytes[rf::kName + i] = static_cast<std::uint8_t>(i < name.size() ? name[i] : ' ');
  return rec;
}

NavaidRecord with_code(NavaidRecord rec, char code) {
  rec.bytes[rf::kFacilityType] = static_cast<std::uint8_t>(code);
  rec.bytes[rf::kFacilityType + 1] = ' ';
  return rec;
}

// The one-code records U makes of records.
std::vector<std::string> one_code_records(const std::vector<NavaidRecord>& records) {
  std::vector<std::string> out;
  for (const NavaidRecord& r : records) {
    const std::string bytes(r.bytes.begin(), r.bytes.end());
    out.push_back(bytes.substr(0, 6) + " " + bytes.substr(7));
    if (bytes[6] != ' ') out.push_back(bytes.substr(0, 5) + bytes[6] + " " + bytes.substr(7));
  }
  return out;
}

std::vector<std::string> records_of_file(const std::string& image) {
  std::vector<std::string> out;
  for (std::size_t at = 0; at + 255 <= image.size(); at += 255)
    for (std::size_t slot = 0; slot < 5; ++slot)
      if (image[at + slot * 50] != '\0') out.push_back(image.substr(at + slot * 50, 50));
  return out;
}

// The keys delta names on standard error, as check quotes them.
std::set<std::string> keys_reported(const std::string& err) {
  static const std::regex key("key \"([^\"]{6})\"");
  std::set<std::string> keys;
  for (std::sregex_iterator it(err.begin(), err.end(), key), end; it != end; ++it)
    keys.insert((*it)[1]);
  return keys;
}

// The sorted records whose keys are not among skip.
std::vector<std::string> without_keys(std::vector<std::string> records,
                                      const std::set<std::string>& skip) {
  std::erase_if(records, [&](const std::string& r) { return skip.contains(r.substr(0, 6)); });
  std::sort(records.begin(), records.end());
  return records;
}

// Random masters of few idents, states and places, so that keys repeat,
// some records of a key share a state, and some of those a position.
NavaidRecord random_station(std::mt19937& random) {
  static const char* const kIdents[] = {"AB", "CD", "EF"};
  static const char* const kTypes[] = {"N", "N", "V", "VD", "DN"};
  static const char* const kStates[] = {"GA", "GA", "TX", "tx", ""};
  const std::string state = kStates[random() % 5];
  const std::string name = "P" + std::to_string(random() % 4) + (state.empty() ? "" : "," + state);
  return make_record({.ident = kIdents[random() % 3],
                      .types = kTypes[random() % 5],
                      .frequency = 200.0 + random() % 3,
                      .name = name,
                      .lat_degrees = 30 + static_cast<int>(random() % 3),
                      .lat_minutes = (random() % 2) * 30.0,
                      .lon_degrees = -84 - static_cast<int>(random() % 2)});
}

// NEW: OLD with a few records removed, changed in one field, added, or
// split into their one-code halves.
std::vector<NavaidRecord> next_cycle(std::mt19937& random, std::vector<NavaidRecord> records) {
  const int edits = 1 + static_cast<int>(random() % 3);
  for (int e = 0; e < edits; ++e) {
    const std::size_t n = records.size();
    const std::size_t at = n == 0 ? 0 : random() % n;
    switch (n == 0 ? 0 : random() % 6) {
      case 0: records.push_back(random_station(random)); break;
      case 1: records.erase(records.begin() + static_cast<long>(at)); break;
      case 2: set_record_real(records[at], rf::kFrequency, packed(300.0 + random() % 50)); break;
      case 3:
        records[at] = renamed(records[at], "NEW" + std::to_string(random() % 9) + ",GA");
        break;
      case 4: set_record_int16(records[at], rf::kLonDegrees, static_cast<std::int16_t>(-90)); break;
      case 5:
        if (records[at].bytes[rf::kFacilityType + 1] != ' ') {
          const NavaidRecord two = records[at];
          records[at] = with_code(two, static_cast<char>(two.bytes[rf::kFacilityType]));
          records.push_back(with_code(two, static_cast<char>(two.bytes[rf::kFacilityType + 1])));
        }
        break;
    }
  }
  return records;
}

TEST(NavtoolDelta, UOfTheOldFileWithTheDeltaGivesTheNewRecords) {
  std::mt19937 random(2323);
  int said_all = 0, left_some_out = 0;
  for (int round = 0; round < 60; ++round) {
    std::vector<NavaidRecord> old_records;
    const int n = static_cast<int>(random() % 10);
    for (int i = 0; i < n; ++i) old_records.push_back(random_station(random));
    const std::vector<NavaidRecord> new_records = next_cycle(random, old_records);
    SCOPED_TRACE("round " + std::to_string(round));
    ScratchFolder folder;
    write_file(folder.path, "OLD", data_file(old_records));
    write_file(folder.path, "NEW", data_file(new_records));
    const ToolRun delta = navtool(folder.path, {"delta", "OLD", "NEW", "-o", "UPD"});
    ASSERT_TRUE(delta.status == 0 || delta.status == 1) << delta.err;
    const std::set<std::string> reported = keys_reported(delta.err);
    EXPECT_EQ(delta.status == 1, !reported.empty()) << delta.err;
    (delta.status == 0 ? said_all : left_some_out) += 1;

    const RunResult u = run_program(folder.path, "u\nUPD\nOLD\nn\nn\nq\n");
    ASSERT_EQ(u.exit_status, 0) << describe(u);
    EXPECT_EQ(u.console.find("Refused"), std::string::npos) << "delta wrote an update U refuses";
    EXPECT_EQ(without_keys(records_of_file(read_file(folder.path, "AIRPORTS.NEW")), reported),
              without_keys(one_code_records(new_records), reported))
        << delta.err;
  }
  std::printf("delta over random pairs: %d said whole, %d with differences left out\n", said_all,
              left_some_out);
  // Both ways out were taken often enough for the property to mean something.
  EXPECT_GT(said_all, 15);
  EXPECT_GT(left_some_out, 5);
}

TEST(NavtoolDelta, SaysWhatUCanBeToldAndReportsTheRest) {
  const NavaidRecord putney = station("AB", "N", "PUTNY,GA", 31, -84);
  const NavaidRecord tomhi = station("AB", "N", "TOMHI,TX", 29, -95);
  const NavaidRecord rome = station("AB", "N", "ROME,GA", 34, -85);
  const NavaidRecord vortac = station("MEM", "VT", "MEMPHIS,TN", 35, -89, 117.5);
  const std::string kAt = "navtool: delta: ";
  const struct {
    const char* title;
    std::vector<NavaidRecord> old_records, new_records;
    std::vector<NavaidRecord> update;  // what UPD holds
    std::string err;                   // standard error; status 1 when not empty
  } rows[] = {
      {"a repeated key changed in the record of its state",
       {putney, tomhi},
       {renamed(putney, "PUTNEY,GA"), tomhi},
       {renamed(putney, "PUTNEY,GA")},
       ""},
      {"a repeated key's record removed: a deletion with its state and position",
       {putney, tomhi},
       {tomhi},
       {renamed(putney, "*DELETE,GA")},
       ""},
      {"among two of a state, the one at the changed record's place",
       {putney, rome, tomhi},
       {putney, renamed(rome, "ROME CITY,GA"), tomhi},
       {renamed(rome, "ROME CITY,GA")},
       ""},
      {"a key held once takes a new state",
       {putney},
       {renamed(putney, "PUTNEY,FL")},
       {renamed(putney, "PUTNEY,FL")},
       ""},
      {"a two-code record and its halves are the same",
       {vortac},
       {with_code(vortac, 'V'), with_code(vortac, 'T')},
       {},
       ""},
      {"a two-code record changed: both halves",
       {vortac},
       {renamed(vortac, "MEMPHIS INTL,TN")},
       {with_code(renamed(vortac, "MEMPHIS INTL,TN"), 'T'),
        with_code(renamed(vortac, "MEMPHIS INTL,TN"), 'V')},
       ""},
      {"a record added under a key the old file holds",
       {tomhi},
       {tomhi, putney},
       {},
       kAt + "NEW: block 1, slot 2: key \"AB   N\" (PUTNY,GA): added under a key that the old "
             "file holds, which U would take as an update or refuse\n"},
      {"a changed position of a record whose key and state repeat",
       {putney, rome},
       {putney, station("AB", "N", "ROME,GA", 34, -86)},
       {},
       kAt + "NEW: block 1, slot 2: key \"AB   N\" (ROME,GA): changed, but U cannot tell its "
             "old record from the others of its key by state and position\n"},
      {"one of two records of one key, state and position removed",
       {putney, putney},
       {putney},
       {},
       kAt + "OLD: block 1, slot 2: key \"AB   N\" (PUTNY,GA): removed, but U cannot tell it "
             "from the other records of its key by state and position\n"},
      {"a changed name that begins with *D",
       {putney},
       {renamed(putney, "*DUBLIN,GA")},
       {},
       kAt + "NEW: block 1, slot 1: key \"AB   N\" (*DUBLIN,GA): changed, and its name begins "
             "*D, which U takes for a deletion\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.title);
    ScratchFolder folder;
    write_file(folder.path, "OLD", data_file(row.old_records));
    write_file(folder.path, "NEW", data_file(row.new_records));
    const ToolRun run = navtool(folder.path, {"delta", "OLD", "NEW", "-o", "UPD"});
    // The last line says what was written.
    const std::size_t n = row.update.size();
    const std::string tail =
        row.err.empty()
            ? "navtool: " + std::to_string(n) + (n == 1 ? " record" : " records") +
                  " written to UPD\n"
            : kAt + "1 difference left out, which U cannot be told; 0 records written to UPD\n";
    EXPECT_EQ(run.err, row.err + tail);
    EXPECT_EQ(run.status, row.err.empty() ? 0 : 1);
    EXPECT_EQ(read_file(folder.path, "UPD"), written_data_file(row.update));
  }
}

// count stations of the key "AB   N" in Georgia, each at its own place.
std::vector<NavaidRecord> stations_of_one_key(int count) {
  std::vector<NavaidRecord> records;
  for (int i = 0; i < count; ++i)
    records.push_back(station("AB", "N", ("P" + std::to_string(i) + ",GA").c_str(), 30, -i));
  return records;
}

TEST(NavtoolDelta, AKeyHeldByMoreThanTheMergeKeepsIsReported) {
  const std::vector<NavaidRecord> old_records = stations_of_one_key(65);
  std::vector<NavaidRecord> new_records = old_records;
  new_records[3] = renamed(new_records[3], "CHANGED,GA");
  ScratchFolder folder;
  write_file(folder.path, "OLD", data_file(old_records));
  write_file(folder.path, "NEW", data_file(new_records));
  const ToolRun run = navtool(folder.path, {"delta", "OLD", "NEW", "-o", "-"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "navtool: delta: NEW: block 1, slot 4: key \"AB   N\" (CHANGED,GA): more than 64 "
            "records of the old file hold its key, and U refuses every update of such a key\n"
            "navtool: delta: 1 difference left out, which U cannot be told; 0 records written "
            "to standard output\n");
  EXPECT_EQ(run.out, written_data_file({}));
}

TEST(NavtoolDiff, PairsARepeatedKeyByStateAndPositionAndSumsUp) {
  const NavaidRecord putney = station("AB", "N", "PUTNY,GA", 31, -84);
  const NavaidRecord tomhi = station("AB", "N", "TOMHI,TX", 29, -95);
  const NavaidRecord rome = station("AB", "N", "ROME,GA", 34, -85);
  const NavaidRecord vortac = station("MEM", "VT", "MEMPHIS,TN", 35, -89, 117.5);
  // The old file in one order, the new (as U writes it) in another; Rome
  // moved a little, the VORTAC split and its T half retuned, Putney gone,
  // a new station of the key in Florida.
  const std::vector<NavaidRecord> old_records = {putney, rome, tomhi, vortac};
  NavaidRecord retuned = with_code(vortac, 'T');
  set_record_real(retuned, rf::kFrequency, packed(117.4));
  const std::vector<NavaidRecord> new_records = {tomhi, station("AB", "N", "ROME,GA", 34, -86),
                                                 station("AB", "N", "OCALA,FL", 29, -82),
                                                 with_code(vortac, 'V'), retuned};
  ScratchFolder folder;
  write_file(folder.path, "OLD", data_file(old_records));
  write_file(folder.path, "NEW", data_file(new_records));
  ToolRun run = navtool(folder.path, {"diff", "OLD", "NEW"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out,
            "change,ident,type,name,lat,lon,field,old,new\n"
            "removed,AB,N,\"PUTNY,GA\",31,-84,,,\n"
            "changed,AB,N,\"ROME,GA\",34,-85,lon,-85,-86\n"
            "added,AB,N,\"OCALA,FL\",29,-82,,,\n"
            "changed,MEM,T,\"MEMPHIS,TN\",35,-89,freq,117.5,117.4\n");
  run = navtool(folder.path, {"diff", "--summary", "OLD", "NEW"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "1 added\n1 removed\n2 changed: 1 freq, 1 lon\n");
  run = navtool(folder.path, {"diff", "-s", "OLD", "OLD"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "0 added\n0 removed\n0 changed\n");
}

TEST(NavtoolCheck, RepeatedKeysUTellsApartAreInformationOnly) {
  const NavaidRecord putney = station("AB", "N", "PUTNY,GA", 31, -84);
  const NavaidRecord tomhi = station("AB", "N", "TOMHI,TX", 29, -95);
  const NavaidRecord rome = station("AB", "N", "ROME,GA", 34, -85);
  const NavaidRecord vor = station("CD", "V", "CEDAR,GA", 33, -82, 110);
  const NavaidRecord vordme = station("CD", "VD", "CEDAR,SC", 34, -81, 110);
  const struct {
    const char* title;
    std::vector<NavaidRecord> records;
    std::string counts;    // the line of blocks, records and empty slots
    std::string problems;  // the problem lines of standard output
    std::string err;       // standard error
  } rows[] = {
      {"told apart by state, by position, and by a second code's key",
       {putney, tomhi, rome, vor, vordme},
       "F: 1 block, 5 records, 0 empty slots\n",
       "",
       "navtool: F: 2 keys held by more than one record, which U tells apart by state and "
       "position\n"},
      {"the same key, state and position",
       {putney, tomhi, putney, rome},
       "F: 1 block, 4 records, 1 empty slot\n",
       "F: block 1, slot 3: key \"AB   N\", state GA and position are also those at block 1, slot "
       "1\n",
       ""},
      {"no state code in a repeated key",
       {putney, station("AB", "N", "NOWHERE", 40, -100)},
       "F: 1 block, 2 records, 3 empty slots\n",
       "F: block 1, slot 2: key \"AB   N\" is held by other records too, and this one has no "
       "state code to tell it apart\n",
       ""},
      {"as many records of one key as U keeps", stations_of_one_key(64),
       "F: 13 blocks, 64 records, 1 empty slot\n", "",
       "navtool: F: 1 key held by more than one record, which U tells apart by state and "
       "position\n"},
      {"more records of one key than U keeps", stations_of_one_key(65),
       "F: 13 blocks, 65 records, 0 empty slots\n",
       "F: block 1, slot 1: key \"AB   N\" is held by 65 records, more than the 64 of one key "
       "that U keeps, and U refuses every update of such a key\n",
       ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.title);
    ScratchFolder folder;
    write_file(folder.path, "F", data_file(row.records));
    const ToolRun run = navtool(folder.path, {"check", "F"});
    EXPECT_EQ(run.out, row.problems + row.counts +
                           (row.problems.empty() ? "F: no problems\n" : "F: 1 problem\n"));
    EXPECT_EQ(run.err, row.err);
    EXPECT_EQ(run.status, row.problems.empty() ? 0 : 1);
  }
}

// How many records U's summary says it added and updated.
std::pair<int, int> added_and_updated(const std::string& console) {
  static const std::regex added(" (\\d+) Records added\\."), updated(" (\\d+) Records updated\\.");
  std::smatch a, u;
  if (!std::regex_search(console, a, added) || !std::regex_search(console, u, updated))
    return {-1, -1};
  return {std::stoi(a[1]), std::stoi(u[1])};
}

// check --master takes the files for update files of the master: a key the
// master holds once is wrong in one with more than one record, and U
// indeed updates the one and adds the others.
TEST(NavtoolCheck, AnUpdateFileAgainstItsMaster) {
  const NavaidRecord putney = station("AB", "N", "PUTNY,GA", 31, -84);
  const NavaidRecord tomhi = station("AB", "N", "TOMHI,TX", 29, -95);
  const NavaidRecord rome = station("AB", "N", "ROME,GA", 34, -85);
  const NavaidRecord vortac = station("MEM", "VT", "MEMPHIS,TN", 35, -89, 117.5);
  const std::string told_apart =
      "navtool: UPD: 1 key held by more than one record, which U tells apart by state and "
      "position\n";
  const std::string held_once =
      "UPD: block 1, slot 1: key \"AB   N\" is held by 2 records here and by one in MASTER: U "
      "updates that one with one of them, which the sort's order picks, and adds the other\n";
  const struct {
    const char* title;
    std::vector<NavaidRecord> master, update;
    std::string problems;  // the problem lines; status 1 when not empty
    std::string err;
    int added, updated;  // U's counts
  } rows[] = {
      {"two updates of a key the master holds once",
       {putney},
       {renamed(putney, "PUTNEY,GA"), tomhi},
       held_once,
       "",
       1,
       1},
      {"three",
       {putney, vortac},
       {renamed(putney, "PUTNEY,GA"), tomhi, rome},
       "UPD: block 1, slot 1: key \"AB   N\" is held by 3 records here and by one in MASTER: U "
       "updates that one with one of them, which the sort's order picks, and adds the others\n",
       "",
       2,
       1},
      {"two updates of a key the master holds twice",
       {putney, tomhi},
       {renamed(putney, "PUTNEY,GA"), renamed(tomhi, "TOMHI CITY,TX")},
       "",
       told_apart,
       0,
       2},
      {"two records of a key the master does not hold",
       {vortac},
       {putney, tomhi},
       "",
       told_apart,
       2,
       0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.title);
    ScratchFolder folder;
    write_file(folder.path, "MASTER", data_file(row.master));
    write_file(folder.path, "UPD", data_file(row.update));
    const ToolRun run = navtool(folder.path, {"check", "--master", "MASTER", "UPD"});
    const std::size_t slots = row.update.size();
    EXPECT_EQ(run.out, row.problems + "UPD: 1 block, " + std::to_string(slots) + " records, " +
                           std::to_string(5 - slots) + " empty slots\n" +
                           (row.problems.empty() ? "UPD: no problems\n" : "UPD: 1 problem\n"));
    EXPECT_EQ(run.err, row.err);
    EXPECT_EQ(run.status, row.problems.empty() ? 0 : 1);
    const RunResult u = run_program(folder.path, "u\nUPD\nMASTER\nn\nn\nq\n");
    ASSERT_EQ(u.exit_status, 0) << describe(u);
    EXPECT_EQ(added_and_updated(u.console), std::make_pair(row.added, row.updated)) << describe(u);
  }
}

}  // namespace
}  // namespace test_support
