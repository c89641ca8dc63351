// The run-time error report: its text, where it starts, its exit status, and
// a location that depends only on the call site.
#include "platform/runtime_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <regex>
#include <string>

#include "platform/console.h"
#include "tests/support/child_process.h"

namespace platform {
namespace {

using test_support::run_in_child;

// Codes outside the disk-full three must come back unchanged; EPIPE is checked against its plain
// number, 32.
TEST(WriteErrorCode, DiskFullCodesBecome101) {
  const struct {
    int err, code;
  } cases[] = {{ENOSPC, 101}, {EDQUOT, 101}, {EFBIG, 101}, {EIO, EIO}, {EPIPE, 32}, {EBADF, EBADF}};
  for (auto c : cases) EXPECT_EQ(write_error_code(c.err), c.code) << c.err;
}

// Writes text, then fails at one call site.
test_support::ChildRun fail_after(const char* text, int code) {
  // The report ends the process, so it has to run in a child for the test to outlive it.
  return run_in_child("", [=] {
    console_start();
    console_write(text);
    // The default arguments take file and line from here, so all calls of fail_after share one
    // location.
    runtime_error(code);
  });
}

const std::regex kReport("Runtime error (\\d{3}) at ([0-9A-F]{4}:[0-9A-F]{4})\\.\r\n");

// Gives "" when the output holds no report.
std::string location_of(const std::string& output) {
  std::smatch m;
  return std::regex_search(output, m, kReport) ? m[2].str() : "";
}

TEST(RuntimeError, ReportOnALineOfItsOwnAndExitStatus) {
  const struct {
    const char* text;
    int code;
    const char* before;  // the console up to the report
    const char* number;
  } cases[] = {
      {"abc", 2, "abc\r\n", "002"},
      {"abc\r\n", 101, "abc\r\n", "101"},
      {"", 160, "", "160"},
  };
  // After "abc" the cursor is mid-line, so a line end precedes the report; after "abc\r\n" or no
  // text none is added.
  for (auto c : cases) {
    auto run = fail_after(c.text, c.code);
    EXPECT_EQ(run.status, c.code);
    std::smatch m;
    // A match of the whole output, so an extra blank line or trailing text fails too.
    ASSERT_TRUE(
        std::regex_match(run.output, m,
                         std::regex(std::string(c.before) +
                                    "Runtime error (\\d{3}) at [0-9A-F]{4}:[0-9A-F]{4}\\.\r\n")))
        << run.output;
    EXPECT_EQ(m[1].str(), c.number);
  }
}

// Text and code differ between the first two runs, to show that neither enters the location.
TEST(RuntimeError, LocationIsTheSameForACallSiteAndDiffersBetweenSites) {
  std::string first = location_of(fail_after("", 5).output);
  std::string again = location_of(fail_after("x", 7).output);
  std::string elsewhere = location_of(run_in_child("", [] {
                                        console_start();
                                        runtime_error(5);
                                      }).output);
  // Two missing reports would also compare equal, as "".
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(first, again);
  // Same file, so only the group after the colon, the line, tells the sites apart.
  EXPECT_NE(first, elsewhere);
}

}  // namespace
}  // namespace platform
