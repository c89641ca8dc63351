// The fatal signals under either ending: a signal that a process sends ends
// the run with 128 + the signal (the program) or by the signal itself
// (navtool), the scratch files removed first; a signal ignored at the start
// stays ignored and one a host handles stays the host's, but a fault's
// signal is caught over them where the run ends with a status; while
// signals are held, one that is sent waits for their release.
#include "platform/fatal_signals.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "platform/scratch_files.h"
#include "tests/support/child_process.h"
#include "tests/support/run_program.h"

namespace platform {
namespace {

void host_handler(int) {}

// The program's first step in the handler, seen on standard output.
void say_first() {
  if (write(STDOUT_FILENO, "first", 5) != 5) _exit(97);
}

TEST(FatalSignals, ASentSignalEndsTheRunAsItsEndingSays) {
  constexpr auto kStatus = FatalSignalEnding::kExitStatus;
  constexpr auto kSame = FatalSignalEnding::kSameSignal;
  enum Before { at_default, ignored, handled };
  const struct {
    FatalSignalEnding ending;
    int sig;
    Before before;
    int status;  // of the run; 1000 + the signal when it killed the run; 0: it ran on
  } rows[] = {
      {kStatus, SIGTERM, at_default, 128 + SIGTERM},
      {kSame, SIGTERM, at_default, 1000 + SIGTERM},
      {kSame, SIGINT, at_default, 1000 + SIGINT},
      {kStatus, SIGRTMIN, at_default, 128 + SIGRTMIN},
      {kStatus, SIGHUP, ignored, 0},
      {kSame, SIGHUP, ignored, 0},
      {kStatus, SIGUSR1, handled, 0},
      {kSame, SIGUSR1, handled, 0},
      {kStatus, SIGSEGV, ignored, 128 + SIGSEGV},
      {kSame, SIGSEGV, ignored, 0},
      {kSame, SIGXFSZ, at_default, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(strsignal(row.sig)) + (row.ending == kStatus ? ", status" : ", same"));
    test_support::ScratchFolder folder;
    const test_support::ChildRun run = test_support::run_in_child("", [&] {
      if (chdir(folder.path.c_str()) != 0) _exit(98);
      if (row.before == ignored) std::signal(row.sig, SIG_IGN);
      if (row.before == handled) std::signal(row.sig, host_handler);
      catch_fatal_signals(row.ending, row.ending == kStatus ? say_first : nullptr);
      FileHandle f;
      if (scratch_file_create(f, "S", false) != 0) _exit(98);
      raise(row.sig);
      _exit(0);
    });
    EXPECT_EQ(run.status, row.status);
    const bool ended = row.status != 0;
    EXPECT_EQ(run.output, ended && row.ending == kStatus ? "first" : "");
    EXPECT_EQ(test_support::list_files(folder.path),
              ended ? std::vector<std::string>{} : std::vector<std::string>{"S"});
  }
}

// A signal that comes while signals are held waits for the release: the
// steps between are done, none after.
TEST(FatalSignals, ASignalWhileHeldComesAtTheRelease) {
  for (const int sig : {SIGTERM, SIGINT, SIGHUP, SIGRTMIN}) {
    SCOPED_TRACE(strsignal(sig));
    test_support::ScratchFolder folder;
    const test_support::ChildRun run = test_support::run_in_child("", [&] {
      if (chdir(folder.path.c_str()) != 0) _exit(98);
      catch_fatal_signals(FatalSignalEnding::kExitStatus, say_first);
      FileHandle f;
      if (scratch_file_create(f, "A.part", false) != 0) _exit(98);
      hold_signals();
      kill(getpid(), sig);
      if (scratch_file_commit("A.part", "A") != 0) _exit(98);
      if (write(STDOUT_FILENO, "held ", 5) != 5) _exit(97);
      release_signals();
      _exit(0);
    });
    EXPECT_EQ(run.status, 128 + sig);
    EXPECT_EQ(run.output, "held first");
    EXPECT_EQ(test_support::list_files(folder.path), std::vector<std::string>{"A"});
  }
}

}  // namespace
}  // namespace platform
