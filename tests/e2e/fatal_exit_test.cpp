// A program that ends on a run-time error that is not its own output's
// fault drops the output it was writing: the earlier file of that name
// stays as it was, and no partial file is left, under the name or beside it.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <regex>
#include <string>

#include "tests/support/e2e_expect.h"
#include "tests/support/fault_sessions.h"

namespace test_support {
namespace {

TEST(FatalExitTest, APrinterThatStopsTakingOutputLeavesTheEarlierIndex) {
  const std::vector<NavaidRecord> master = sweep_master_records();
  const std::string earlier = index_file({make_record({.ident = "EARLY", .name = "EARLY"})});
  ScratchFolder folder;
  write_file(folder.path, "NAV", data_file(master));
  write_file(folder.path, "AIRINDEX.NEW", earlier);
  // The print command stops reading after a few hundred listing lines,
  // long before the 9,600 records are listed: the next printer write fails.
  const RunResult result = run_program(folder.path, "i\nNAV\np\nq\n",
                                       {{"ORVANE_PRINTER", "|head -c 100000 >/dev/null"}});
  ASSERT_EQ(result.exit_status, 160) << describe(result);
  EXPECT_TRUE(std::regex_search(result.console,
                                std::regex("Runtime error 160 at [0-9A-F]{4}:[0-9A-F]{4}\\.\r\n$")))
      << describe(result);
  expect_files(folder.path, {{"NAV", data_file(master)}, {"AIRINDEX.NEW", earlier}});
  expect_file_names(folder.path, {"AIRINDEX.NEW", "NAV"});
}

// A write past the file-size limit (ulimit -f) is a full disk, error 101,
// not the end by SIGXFSZ that leaves the replacement behind.
TEST(FatalExitTest, AFileSizeLimitIsAFullDisk) {
  const std::vector<NavaidRecord> master = sweep_master_records();
  const std::string earlier = index_file({make_record({.ident = "EARLY", .name = "EARLY"})});
  ScratchFolder folder;
  write_file(folder.path, "NAV", data_file(master));
  write_file(folder.path, "AIRINDEX.NEW", earlier);
  struct rlimit before;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  struct rlimit small = before;
  small.rlim_cur = 16 * 1024;  // the index of 9,600 idents is 48 KiB
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const RunResult result = run_program(folder.path, "i\nNAV\nn\nq\n");
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &before), 0);
  ASSERT_EQ(result.exit_status, 101) << describe(result);
  EXPECT_TRUE(std::regex_search(result.console,
                                std::regex("Runtime error 101 at [0-9A-F]{4}:[0-9A-F]{4}\\.\r\n$")))
      << describe(result);
  expect_files(folder.path, {{"NAV", data_file(master)}, {"AIRINDEX.NEW", earlier}});
  expect_file_names(folder.path, {"AIRINDEX.NEW", "NAV"});
}

}  // namespace
}  // namespace test_support
