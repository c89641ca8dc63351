// The printer: where the printout goes by ORVANE_PRINTER, that it is
// appended, shown before the console waits, and how failures end the run.
#include "platform/printer.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/console.h"
#include "platform/program_exit.h"
#include "tests/support/child_process.h"

namespace platform {
namespace {

class PrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/orvane-printer-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

  std::string contents(const std::string& name) const {
    std::ifstream in(dir_ + "/" + name, std::ios::binary);
    if (!in) return "(missing)";
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // Prints text in a child whose current folder is the test's folder, with
  // ORVANE_PRINTER set to setting (unset when null).
  test_support::ChildRun print(const char* setting, const char* text) {
    return test_support::run_in_child("", [&] {
      if (chdir(dir_.c_str()) != 0) _exit(98);
      if (setting != nullptr)
        setenv("ORVANE_PRINTER", setting, 1);
      else
        unsetenv("ORVANE_PRINTER");
      console_start();
      printer_write(text);
      program_exit(0);
    });
  }

  std::string dir_;
};

TEST_F(PrinterTest, WhereThePrintoutGoes) {
  const struct {
    const char* setting;
    const char* file;  // where the printout is expected
  } cases[] = {
      {nullptr, "LPT1"},
      {"", "LPT1"},
      {"named.prn", "named.prn"},
      {"|cat > piped.prn", "piped.prn"},
  };
  for (auto c : cases) {
    EXPECT_EQ(print(c.setting, "first\r\n").status, 0) << c.file;
    EXPECT_EQ(print(c.setting, "\fsecond\r\n").status, 0) << c.file;
    std::string expected =
        std::string(c.file) == "piped.prn" ? "\fsecond\r\n" : "first\r\n\fsecond\r\n";
    EXPECT_EQ(contents(c.file), expected) << c.file;
    std::remove((dir_ + "/" + c.file).c_str());
  }
}

// The program ignores SIGPIPE and SIGXFSZ; its print command must not, or
// "|tr a-z A-Z | head -n 3" has tr write "Broken pipe" on the console.
TEST_F(PrinterTest, ThePrintCommandGetsTheSignalsAsAnyCommandDoes) {
  EXPECT_EQ(print("|grep SigIgn /proc/self/status > ignored.prn; cat >/dev/null", "x\r\n").status,
            0);
  const std::string line = contents("ignored.prn");
  ASSERT_EQ(line.rfind("SigIgn:", 0), 0u) << line;
  const unsigned long long ignored = std::stoull(line.substr(7), nullptr, 16);
  EXPECT_EQ(ignored & (1ull << (SIGPIPE - 1)), 0u) << line;
  EXPECT_EQ(ignored & (1ull << (SIGXFSZ - 1)), 0u) << line;
}

TEST_F(PrinterTest, NothingPrintedOpensNothing) {
  EXPECT_EQ(print(nullptr, "").status, 0);
  EXPECT_EQ(contents("LPT1"), "(missing)");
}

TEST_F(PrinterTest, PrintoutIsOnTheDeviceWhileTheConsoleWaits) {
  auto run = test_support::run_in_child("\n", [&] {
    if (chdir(dir_.c_str()) != 0) _exit(98);
    unsetenv("ORVANE_PRINTER");
    console_start();
    printer_write("page\r\n");
    char line[kConsoleLineMax];
    std::size_t length;
    console_read_line(line, length);
    std::ifstream in("LPT1", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    console_write(s.str());
    console_flush();
    _exit(0);  // the printer is not closed: what is there was flushed by the read
  });
  EXPECT_EQ(run.output, "page\r\n");
}

TEST_F(PrinterTest, FailuresEndTheRun) {
  const struct {
    const char* setting;
    int status;
  } cases[] = {
      {"no/such/folder/LPT1", 152},
      {"/dev/full", 160},
      {"|exit 3", 160},
  };
  for (auto c : cases) {
    auto run = print(c.setting, "text\r\n");
    EXPECT_EQ(run.status, c.status) << c.setting;
    EXPECT_NE(run.output.find("Runtime error " + std::to_string(c.status) + " at "),
              std::string::npos)
        << c.setting;
  }
}

}  // namespace
}  // namespace platform
