// Standard output as the system has it: the file it is appended to, and the
// printable stream that a terminal gets.
#include "platform/standard_streams.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "tests/support/child_process.h"
#include "tests/support/run_program.h"

namespace platform {
namespace {

TEST(StandardStreams, TheFileOutputGoesIntoIsKnownOnlyWhenItIsOne) {
  test_support::ScratchFolder folder;
  const std::string name = folder.path + "/out";
  test_support::write_file(folder.path, "out", "");
  const test_support::ChildRun run = test_support::run_in_child("", [&] {
    // A pipe first: no file, no terminal.
    if (standard_output_file().exists || standard_output_is_terminal()) _exit(1);
    const int fd = open(name.c_str(), O_WRONLY | O_APPEND);
    if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0) _exit(98);
    _exit(same_file(standard_output_file(), file_identity(name.c_str())) ? 0 : 2);
  });
  EXPECT_EQ(run.status, 0);
}

// The printable streams of standard output and of standard error (sent
// where standard output goes, to be caught).
TEST(StandardStreams, ThePrintableStreamShowsControlBytesAsQuestionMarks) {
  const std::string bytes = std::string("SEA\tVOR\n\x1b[2J\x07\r") + "\x80\xff" + '\0' + "~ end\n";
  for (const bool error : {false, true}) {
    SCOPED_TRACE(error ? "standard error" : "standard output");
    const test_support::ChildRun run = test_support::run_in_child("", [&] {
      if (error && dup2(STDOUT_FILENO, STDERR_FILENO) < 0) _exit(97);
      std::FILE* printable = nullptr;
      if ((error ? printable_standard_error(printable) : printable_standard_output(printable)) != 0)
        _exit(98);
      // More than one write of the stream's own buffer of 4096 bytes.
      for (int i = 0; i < 400; ++i) std::fwrite(bytes.data(), 1, bytes.size(), printable);
      _exit(std::fclose(printable) == 0 ? 0 : 1);
    });
    EXPECT_EQ(run.status, 0);
    std::string expected;
    for (int i = 0; i < 400; ++i) expected += "SEA\tVOR\n?[2J?????~ end\n";
    EXPECT_EQ(run.output, expected);
  }
}

}  // namespace
}  // namespace platform
