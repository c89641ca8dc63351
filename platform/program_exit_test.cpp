// The scratch files of the way out: every name held at once goes, each held
// by its own copy and told apart by its text; one name too many, or one too
// long, is a run-time error.
#include "platform/program_exit.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/console.h"
#include "tests/support/child_process.h"
#include "tests/support/run_program.h"

namespace platform {
namespace {

// Copies text into buffer, zero-terminated, and returns the buffer.
const char* held_in(std::array<char, 512>& buffer, const std::string& text) {
  std::memcpy(buffer.data(), text.c_str(), text.size() + 1);
  return buffer.data();
}

TEST(ScratchFiles, NamesAreHeldByValueUpToTheLimit) {
  static_assert(kExitScratchFiles == 6, "the rows fill the list with A to F");
  const std::string longest(kExitScratchNameMax, 'N');
  const std::string too_long(kExitScratchNameMax + 1, 'N');
  const struct {
    const char* title;
    std::vector<std::string> steps;  // "+NAME": remove_on_exit, "-NAME": keep_on_exit
    int status;                      // of the way out: 0, or the run-time error
    std::vector<std::string> left;   // the files there afterwards
  } rows[] = {
      {"as many names as the list holds all go", {"+A", "+B", "+C", "+D", "+E", "+F"}, 0, {}},
      {"one name more is a run-time error, and the names held still go",
       {"+A", "+B", "+C", "+D", "+E", "+F", "+G"},
       EMFILE,
       {"G"}},
      {"a name named twice is held once", {"+A", "+A", "+B", "+C", "+D", "+E", "+F"}, 0, {}},
      {"forgotten through another copy of its name, the file stays", {"+A", "+B", "-A"}, 0, {"A"}},
      {"a forgotten name leaves room for another",
       {"+A", "+B", "+C", "+D", "+E", "+F", "-C", "+G"},
       0,
       {"C"}},
      {"the longest name is held", {"+" + longest}, 0, {}},
      {"a longer name is a run-time error", {"+" + too_long}, ENAMETOOLONG, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.title);
    test_support::ScratchFolder folder;
    const test_support::ChildRun run = test_support::run_in_child("", [&] {
      if (chdir(folder.path.c_str()) != 0) _exit(98);
      console_start();
      for (const std::string& step : row.steps) {
        const int fd = open(step.c_str() + 1, O_CREAT | O_WRONLY, 0600);
        if (fd >= 0) close(fd);
      }
      // Every name goes through the same two buffers, each overwritten by
      // the next name: a list that kept the caller's text would see only the
      // last.
      std::array<char, 512> naming{};
      std::array<char, 512> forgetting{};
      for (const std::string& step : row.steps) {
        const std::string name = step.substr(1);
        if (step[0] == '+') {
          remove_on_exit(held_in(naming, name));
        } else {
          keep_on_exit(held_in(forgetting, name));
        }
      }
      held_in(naming, "Z");
      program_exit(0);
    });
    EXPECT_EQ(run.status, row.status) << run.output;
    if (row.status == 0) {
      EXPECT_EQ(run.output, "");
    } else {
      char report[32];
      std::snprintf(report, sizeof report, "Runtime error %03d at ", row.status);
      EXPECT_EQ(run.output.rfind(report, 0), 0u) << run.output;
    }
    EXPECT_EQ(test_support::list_files(folder.path), row.left);
  }
}

}  // namespace
}  // namespace platform
