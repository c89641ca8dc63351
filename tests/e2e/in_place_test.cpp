// Sorting or updating AIRPORTS.NEW in place: the master is read whole, then
// its replacement is written beside it and takes its place only when
// complete. Every file operation of such a run is failed in turn (through
// the work file, with three one-item pages): whatever the failure, the
// master is either as it was or the complete result, and no scratch file is
// left.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/e2e_expect.h"
#include "tests/support/navaid_fixtures.h"
#include "tests/support/run_program.h"
#include "tests/support/sort_console.h"

namespace test_support {
namespace {

// 159 units of 16 bytes: three pages of one 75-byte item each.
const EnvSetting kThreeOneItemPages = {"ORVANE_FREE_UNITS", "159"};

std::vector<NavaidRecord> in_place_master() {
  return {
      make_record({.ident = "SEA", .types = "AV", .name = "SEATTLE,WA", .lat_degrees = 47}),
      make_record({.ident = "ABQ", .types = "A", .name = "ALBUQUERQUE,NM", .lat_degrees = 35}),
      make_record({.ident = "MIA", .types = "V", .name = "MIAMI,FL", .lat_degrees = 25}),
      make_record({.ident = "BOS", .types = "N", .name = "BOSTON,MA", .lat_degrees = 42}),
      make_record({.ident = "DEN", .types = "A", .name = "DENVER,CO", .lat_degrees = 39}),
  };
}

struct InPlaceSession {
  const char* title;
  std::string typed;
  std::vector<FileImage> others;  // inputs besides AIRPORTS.NEW
};

TEST(InPlaceTest, EveryFailureLeavesTheMasterWholeOrReplaced) {
  const std::string master = data_file(in_place_master());
  const std::string update =
      data_file({make_record({.ident = "BOS", .types = "N", .name = "BOSTON LOGAN,MA"}),
                 make_record({.ident = "DEN", .types = "A", .name = "*DELETE"}),
                 make_record({.ident = "ORD", .types = "A", .name = "CHICAGO,IL"})});
  const InPlaceSession sessions[] = {
      {"S", "s\nAIRPORTS.NEW\nn\nfsl\nn\nq\n", {}},
      {"U", "u\nUPD\nAIRPORTS.NEW\nn\nn\nq\n", {{"UPD", update}}},
  };
  for (const InPlaceSession& session : sessions) {
    SCOPED_TRACE(session.title);
    std::vector<FileImage> inputs = session.others;
    inputs.push_back({"AIRPORTS.NEW", master});

    ScratchFolder count_folder, clean_folder;
    const std::string count_path = count_folder.path + "/count";
    place_files(clean_folder.path, inputs);
    const RunResult clean = run_program(clean_folder.path, session.typed,
                                        {kThreeOneItemPages, {"ORVANE_FAULT_COUNT", count_path}});
    ASSERT_EQ(clean.exit_status, 0) << describe(clean);
    const std::string replaced = read_file(clean_folder.path, "AIRPORTS.NEW");
    ASSERT_NE(replaced, master);
    long operations = 0;
    std::ifstream(count_path) >> operations;
    ASSERT_GT(operations, 10);

    for (long n = 1; n <= operations; ++n) {
      ScratchFolder folder;
      place_files(folder.path, inputs);
      const RunResult run = run_program(
          folder.path, session.typed, {kThreeOneItemPages, {"ORVANE_FAULT_AT", std::to_string(n)}});
      ASSERT_FALSE(run.timed_out) << n;
      EXPECT_TRUE(only_sort_failure_reasons(run.console, run.errors)) << n << ": " << describe(run);
      const std::string now = read_file(folder.path, "AIRPORTS.NEW");
      EXPECT_TRUE(now == master || now == replaced) << "operation " << n << ": " << describe(run);
      EXPECT_FALSE(file_exists(folder.path, "AIRPORTS.NEW.$$$")) << n;
      EXPECT_FALSE(file_exists(folder.path, "SOWRK.$$$")) << n;
      for (const FileImage& other : session.others) {
        EXPECT_EQ(read_file(folder.path, other.name), other.bytes) << n;
      }
    }
  }
}

// The replacement takes the permission bits of the master it replaces; a
// master that is not writable is not replaced, as opening it to write would
// have been refused (run-time error 13), and stays as it was.
TEST(InPlaceTest, TheReplacementKeepsTheMastersBitsAndANonWritableOneIsRefused) {
  const std::string master = data_file(in_place_master());
  const std::string typed = "s\nAIRPORTS.NEW\nn\nfsl\nn\nq\n";
  const std::string path_of = "/AIRPORTS.NEW";
  ScratchFolder folder;
  place_files(folder.path, {{"AIRPORTS.NEW", master}});
  ASSERT_EQ(chmod((folder.path + path_of).c_str(), 0600), 0);
  const RunResult sorted = run_program(folder.path, typed);
  ASSERT_EQ(sorted.exit_status, 0) << describe(sorted);
  EXPECT_NE(read_file(folder.path, "AIRPORTS.NEW"), master);
  struct stat st;
  ASSERT_EQ(stat((folder.path + path_of).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);

  if (!plain_user_runs_program()) return;  // root writes whatever the bits say
  ScratchFolder read_only;
  place_files(read_only.path, {{"AIRPORTS.NEW", master}});
  ASSERT_EQ(chmod((read_only.path + path_of).c_str(), 0444), 0);
  const RunResult refused = run_program_as_plain_user(read_only.path, typed);
  EXPECT_EQ(refused.exit_status, 13) << describe(refused);
  EXPECT_TRUE(refused.console.ends_with(".\r\n")) << describe(refused);
  expect_files(read_only.path, {{"AIRPORTS.NEW", master}});
  expect_file_names(read_only.path, {"AIRPORTS.NEW"});
}

}  // namespace
}  // namespace test_support
