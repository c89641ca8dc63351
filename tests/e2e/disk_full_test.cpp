// A full disk for real: each output of each command made a symbolic link to
// /dev/full in turn, which takes no byte. A data or index file that cannot
// be written is run-time error 101, a printer that takes no output is 160.
// The inputs stay as they were and no work file is left. (The work file is
// created new: a link under its name is removed, not written through.)
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/support/fault_sessions.h"
#include "tests/support/console_text.h"
#include "tests/support/e2e_expect.h"

namespace test_support {
namespace {

struct DiskFullCase {
  std::string session;  // the title of the fault session to run
  std::string full;     // the output name linked to /dev/full
  int code;             // the report's code, or 0 for a failure message
  std::string message;  // the command's failure message when code is 0
};

TEST(DiskFullTest, EveryOutputOnAFullDevice) {
  const DiskFullCase rows[] = {
      {"I", "AIRINDEX.NEW", 101, ""},
      {"I", "LPT1", 160, ""},
      {"E", "AIRPORTS.EXT", 101, ""},
      {"E", "AIRINDEX.NEW", 101, ""},
      {"S", "AIRPORTS.NEW", 101, ""},
      {"S", "AIRINDEX.NEW", 101, ""},
      {"L", "LPT1", 160, ""},
      {"U", "AIRPORTS.TMP", 101, ""},
      {"U", "AIRPORTS.NEW", 101, ""},
      {"U", "AIRINDEX.NEW", 101, ""},
  };
  const std::vector<FaultSession> sessions = fault_sessions();
  for (const DiskFullCase& row : rows) {
    SCOPED_TRACE(row.session + " with " + row.full + " full");
    const FaultSession& session = session_titled(sessions, row.session);
    ScratchFolder folder;
    place_files(folder.path, session.inputs);
    make_symlink(folder.path, row.full, "/dev/full");
    const RunResult result = run_program(folder.path, session.typed);
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.errors, "");
    EXPECT_EQ(result.exit_status, row.code) << describe(result);
    if (row.code != 0) {
      const std::regex report("\nRuntime error " + std::to_string(row.code) +
                              " at [0-9A-F]{4}:[0-9A-F]{4}\\.\r\n$");
      EXPECT_TRUE(std::regex_search(result.console, report)) << describe(result);
    } else {
      EXPECT_TRUE(result.console.ends_with(row.message + menu())) << describe(result);
    }
    expect_files(folder.path, session.inputs);
    // The work file, even as a link to the full device, goes with its run.
    EXPECT_FALSE(file_exists(folder.path, "SOWRK.$$$"));
    for (const std::string& name : session.removed_after_failure) {
      if (row.code == 0) {
        EXPECT_FALSE(file_exists(folder.path, name)) << name;
      }
    }
  }
}

}  // namespace
}  // namespace test_support
