// Files that are not what a command expects: an input that is a FIFO, a
// device or a folder is refused as not found, without blocking (a time
// limit catches a program that waits or reads without end).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/support/console_text.h"
#include "tests/support/e2e_expect.h"
#include "tests/support/navaid_fixtures.h"

namespace test_support {
namespace {

constexpr int kPatience = 20;  // seconds; a refused input takes none

TEST(OddFilesTest, AnInputThatIsNoRegularFileIsNotFoundAtOnce) {
  const std::string master = data_file({make_record({.ident = "SEA", .name = "SEATTLE,WA"})});
  const struct {
    const char* typed;
    std::string refused;  // the line after the prompts
  } rows[] = {
      {"s\nFIFO\nn\nq\n", file_not_found("FIFO")},
      {"l\n/dev/zero\nq\n", file_not_found("/dev/zero")},
      {"i\nFIFO\nq\n", update_file_not_found("FIFO")},
      {"e\n/dev/zero\nq\n", update_file_not_found("/dev/zero")},
      {"i\nFOLDER\nq\n", update_file_not_found("FOLDER")},
      {"u\nFIFO\nNAV\nn\nq\n", file_not_found("FIFO")},
      {"u\n/dev/zero\nNAV\nn\nq\n", file_not_found("/dev/zero")},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.typed);
    ScratchFolder folder;
    write_file(folder.path, "NAV", master);
    ASSERT_EQ(mkfifo((folder.path + "/FIFO").c_str(), 0600), 0);
    ASSERT_EQ(mkdir((folder.path + "/FOLDER").c_str(), 0700), 0);
    const RunResult result = run_program(folder.path, row.typed, {}, kPatience);
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_status, 0) << describe(result);
    EXPECT_NE(result.console.find(row.refused + menu()), std::string::npos) << describe(result);
    expect_files(folder.path, {{"NAV", master}});
    expect_file_names(folder.path, {"FIFO", "FOLDER", "NAV"});
  }
}

}  // namespace
}  // namespace test_support
