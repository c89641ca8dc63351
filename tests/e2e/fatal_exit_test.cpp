// A program that ends on a run-time error that is not its own output's
// fault leaves each output file as far as it was written: the blocks that
// wait in a writer's buffer reach the disk on the way out.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/support/fault_sessions.h"
#include "tests/support/e2e_expect.h"

namespace test_support {
namespace {

TEST(FatalExitTest, APrinterThatStopsTakingOutputLeavesTheIndexAsWritten) {
  const std::vector<NavaidRecord> master = sweep_master_records();
  // The reader passes over the empty slot and the one that begins with 0x14.
  std::vector<NavaidRecord> indexed;
  for (const NavaidRecord& rec : master) {
    if (rec.bytes[0] != 0 && rec.bytes[0] != 0x14) indexed.push_back(rec);
  }
  const std::string full_index = index_file(indexed);
  ScratchFolder folder;
  write_file(folder.path, "NAV", data_file(master));
  // The print command stops reading after a few hundred listing lines,
  // long before the 9,600 records are listed: the next printer write fails.
  const RunResult result = run_program(folder.path, "i\nNAV\np\nq\n",
                                       {{"ORVANE_PRINTER", "|head -c 100000 >/dev/null"}});
  ASSERT_EQ(result.exit_status, 160) << describe(result);
  EXPECT_TRUE(std::regex_search(result.console,
                                std::regex("Runtime error 160 at [0-9A-F]{4}:[0-9A-F]{4}\\.\r\n$")))
      << describe(result);
  const std::string index = read_file(folder.path, "AIRINDEX.NEW");
  // At least the hundred kilobytes of listing the command took were indexed:
  // over 1,200 idents, more than 20 whole blocks.
  EXPECT_GE(index.size(), 20u * 255u);
  EXPECT_EQ(index.size() % 255, 0u);
  EXPECT_LT(index.size(), full_index.size());
  EXPECT_EQ(index, full_index.substr(0, index.size()));
  EXPECT_EQ(read_file(folder.path, "NAV"), data_file(master));
}

}  // namespace
}  // namespace test_support
