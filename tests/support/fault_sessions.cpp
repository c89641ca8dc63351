#include "tests/support/fault_sessions.h"

#include <gtest/gtest.h>

#include <regex>
#include <stdexcept>
#include <string_view>

#include "tests/support/console_text.h"
#include "tests/support/e2e_expect.h"
#include "tests/support/sort_console.h"

namespace test_support {
namespace {

constexpr int kMasterRecords = 9600;
constexpr const char* kStates[] = {"CA", "TX", "AZ", "NV", "OR", "WA", "NM", "ok"};
constexpr const char* kTypes[] = {"V", "N", "A"};

// The ident of number n: a letter and four digits, "A0000" to "Z9999".
std::string ident_of_number(int n) {
  const std::string digits = std::to_string(n % 10000);
  return std::string(1, static_cast<char>('A' + n / 10000)) + std::string(4 - digits.size(), '0') +
         digits;
}

std::string sort_failed() { return lines({"Sort for NAV failed."}); }

// "Sort of ... Failed", then the engine's message for a work-file failure.
std::vector<std::string> update_sort_failures() {
  std::vector<std::string> messages;
  for (std::string_view which : {"Sort of Update File Failed", "Sort of Master Navaid File Failed"})
    for (std::string_view engine :
         {"Sort Error: Disk Full or I/O error", "Sort Error: Disk Error during Read",
          "Sort Error: Invalid Path Name or Directory Full"})
      messages.push_back(lines({which, "", engine}));
  return messages;
}

std::vector<EnvSetting> memory_setting(int free_units) {
  if (free_units < 0) return {};
  return {{"ORVANE_FREE_UNITS", std::to_string(free_units)}};
}

// One run of a countdown: the inputs placed in a fresh folder, typed with the
// n-th file operation failing. Checks that every input is unchanged and that
// a run that did not end with status 0 ended with the run-time error report
// (EIO, 005).
struct FaultRun {
  RunResult result;
  std::vector<std::string> names;  // the folder afterwards
};
FaultRun run_with_fault(const FaultCountdown& countdown, int n, const std::string& folder) {
  place_files(folder, countdown.inputs);
  std::vector<EnvSetting> env = memory_setting(countdown.free_units);
  env.push_back({"ORVANE_FAULT_AT", std::to_string(n)});
  FaultRun run{run_program(folder, countdown.typed, env), {}};
  expect_files(folder, countdown.inputs);
  run.names = list_files(folder);
  for (const std::string& name : run.names) {
    EXPECT_FALSE(name == "SOWRK.$$$" || name == "AIRPORTS.TMP" || name.ends_with(".$$$"))
        << name << " left";
  }
  for (const FileImage& output : countdown.complete_files) {
    bool exists = false;
    const std::string now = read_file(folder, output.name, &exists);
    EXPECT_TRUE(!exists || now == output.bytes) << output.name << " left partial";
  }
  if (run.result.exit_status != 0) {
    static const std::regex report("(\r\n)?Runtime error 005 at [0-9A-F]{4}:[0-9A-F]{4}\\.\r\n$");
    EXPECT_EQ(run.result.exit_status, 5) << describe(run.result);
    EXPECT_TRUE(std::regex_search(run.result.console, report)) << describe(run.result);
  }
  return run;
}

}  // namespace

void run_fault_countdown(const FaultCountdown& countdown) {
  SCOPED_TRACE(countdown.title);
  bool completed = false;
  for (int n = 1; n <= countdown.most_runs && !completed; ++n) {
    SCOPED_TRACE("failing operation " + std::to_string(n));
    ScratchFolder folder;
    const FaultRun run = run_with_fault(countdown, n, folder.path);
    const std::string& console = run.result.console;
    if (n == 2 && !countdown.input_run_head.empty()) {
      const std::string& head = countdown.input_run_head;
      EXPECT_EQ(escaped(console.substr(0, head.size())), escaped(head));
      continue;
    }
    if (run.result.exit_status != 0) continue;
    if (console == countdown.complete) {
      completed = true;
      expect_files(folder.path, countdown.complete_files);
      for (const std::string& name : countdown.absent_when_complete)
        EXPECT_FALSE(has_name(run.names, name)) << name;
      continue;
    }
    bool allowed = false;
    for (const FaultCountdown::Ending& e : countdown.endings) {
      if (!contains(console, e.text)) continue;
      allowed = true;
      for (const std::string& name : e.absent)
        EXPECT_FALSE(has_name(run.names, name)) << e.text << ": " << name;
    }
    if (!allowed)
      ADD_FAILURE() << "status 0, neither complete nor an allowed ending\n"
                    << escaped(console) << "\n"
                    << describe(run.result);
  }
  EXPECT_TRUE(completed);
  ScratchFolder folder;
  place_files(folder.path, countdown.inputs);
  expect_run(run_program(folder.path, countdown.typed, memory_setting(countdown.free_units)),
             countdown.complete, 0);
  expect_files(folder.path, countdown.complete_files);
}

std::vector<NavaidRecord> sweep_master_records() {
  std::vector<NavaidRecord> records;
  records.reserve(kMasterRecords + 2);
  for (int i = 0; i < kMasterRecords; ++i) {
    const int n = static_cast<int>((static_cast<long>(i) * 7919) % kMasterRecords);
    std::string types = kTypes[n % 3];
    if (n % 97 == 0) types += kTypes[(n + 1) % 3];
    const int lat = (n % 181) - 90;
    const int lon = (n % 361) - 180;
    records.push_back(
        make_record({.ident = ident_of_number(n),
                     .types = types,
                     .frequency = 108.0 + (n % 100) * 0.05,
                     .name = "PLACE " + std::to_string(n % 1000) + "," + kStates[n % 8],
                     .lat_degrees = lat,
                     .lat_minutes = (n % 60) * 0.5,
                     .lon_degrees = lon,
                     .lon_minutes = (n % 59) * 1.0,
                     .variation = (n % 21) - 10.0,
                     .elevation = n % 5000}));
    if (i == 2) records.push_back(empty_slot());
    if (i == 3) {
      NavaidRecord marked = records.back();
      marked.bytes[0] = 0x14;
      records.push_back(marked);
    }
  }
  // Number 17's key twice more, in states of its own.
  for (const char* name : {"AGAIN,ZZ", "THIRD,YY"}) {
    records.push_back(make_record({.ident = ident_of_number(17),
                                   .types = kTypes[17 % 3],
                                   .name = name,
                                   .lat_degrees = static_cast<int>(name[0])}));
  }
  return records;
}

std::vector<NavaidRecord> sweep_update_records() {
  std::vector<NavaidRecord> records;
  for (int n : {17, 4242, 9599}) {  // replaced
    records.push_back(make_record({.ident = ident_of_number(n),
                                   .types = kTypes[n % 3],
                                   .name = "CHANGED," + std::string(kStates[n % 8])}));
  }
  for (int n : {5, 6000}) {  // deleted
    records.push_back(
        make_record({.ident = ident_of_number(n), .types = kTypes[n % 3], .name = "*DELETE"}));
  }
  // Of number 17's key, held three times: one deleted by its state, one
  // refused (no record of its state).
  for (const char* name : {"*DELETE,ZZ", "ELSEWHERE,QQ"}) {
    records.push_back(
        make_record({.ident = ident_of_number(17), .types = kTypes[17 % 3], .name = name}));
  }
  for (int n : {30000, 30001}) {  // added
    records.push_back(make_record({.ident = ident_of_number(n), .types = "VN", .name = "NEW,CA"}));
  }
  return records;
}

std::vector<FaultSession> fault_sessions() {
  const std::string master = data_file(sweep_master_records());
  const std::string update = data_file(sweep_update_records());
  // Earlier outputs, each of one record, unlike any the sessions write.
  const auto earlier = [](const char* name) {
    return FileImage{name, data_file({make_record({.ident = "EARLY", .name = name})})};
  };
  return {
      {"I", {{"NAV", master}}, "i\nNAV\np\nq\n", {}, {earlier("AIRINDEX.NEW")}},
      {"E",
       {{"NAV", master}},
       "e\nNAV\ny\nfs\nvn\nca tx\ns\nq\n",
       {},
       {earlier("AIRPORTS.EXT"), earlier("AIRINDEX.NEW")}},
      {"S",
       {{"NAV", master}},
       "s\nNAV\ny\nFSL\nn\nq\n",
       {sort_failed()},
       {earlier("AIRPORTS.NEW"), earlier("AIRINDEX.NEW")}},
      {"L", {{"NAV", master}}, "l\nNAV\ni\np\nq\n", {sort_failed()}, {}},
      {"U",
       {{"NAV", master}, {"UPD", update}},
       "u\nUPD\nNAV\ny\nn\nq\n",
       update_sort_failures(),
       {earlier("AIRPORTS.NEW"), earlier("AIRINDEX.NEW")}},
  };
}

const FaultSession& session_titled(const std::vector<FaultSession>& sessions,
                                   const std::string& title) {
  for (const FaultSession& s : sessions)
    if (s.title == title) return s;
  throw std::invalid_argument("no session " + title);
}

}  // namespace test_support
