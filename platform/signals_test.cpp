// Signals that end the program: a Ctrl-Break (SIGINT) ends a call that
// waits at once (a printer pipe nobody reads, a print command that does not
// end, an input that sends nothing), and SIGTERM, SIGHUP and SIGQUIT end it
// at any moment with the scratch files removed and status 128 + the signal,
// unless the parent ignored them or the host handles them already.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "platform/program_exit.h"

namespace platform {
namespace {

struct Ending {
  int status = -1;       // exit status; 1000 + signal number when killed
  bool in_time = false;  // ended within the patience after the first signal
  std::string output;    // what it wrote to standard output
};

// Runs body() in a child (standard output caught, standard input empty),
// then sends it sig every 200 ms, so that one of them meets the call it
// waits in, for at most five seconds; a child that has not ended by then
// is killed.
template <typename Body>
Ending end_by_signal(int sig, Body body) {
  int out[2];
  if (pipe(out) != 0) std::abort();
  const pid_t pid = fork();
  if (pid == 0) {
    const int none = open("/dev/null", O_RDONLY);
    dup2(none, STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    unsetenv("TERM");
    body();
    _exit(99);
  }
  close(out[1]);
  fcntl(out[0], F_SETFL, O_NONBLOCK);
  Ending ending;
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  while (waitpid(pid, &status, WNOHANG) != pid) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      break;
    }
    kill(pid, sig);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  ending.in_time = std::chrono::steady_clock::now() <= deadline;
  ending.status = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
  char buffer[4096];
  ssize_t got;
  while ((got = read(out[0], buffer, sizeof buffer)) > 0) ending.output.append(buffer, got);
  close(out[0]);
  return ending;
}

// Prints more than a pipe holds, so the printer's write waits.
void print_a_lot() {
  const std::string line(100, 'x');
  for (int i = 0; i < 2000; ++i) printer_write(line);
  printer_flush();
}

TEST(SignalsTest, ACtrlBreakEndsEveryCallThatWaits) {
  const struct {
    const char* title;
    void (*body)();
  } cases[] = {
      {"a print command that never reads",
       [] {
         setenv("ORVANE_PRINTER", "|exec sleep 5 >/dev/null", 1);
         console_start();
         print_a_lot();
       }},
      {"a print command that does not end",
       [] {
         setenv("ORVANE_PRINTER", "|exec sleep 5 >/dev/null", 1);
         console_start();
         printer_write("one line\r\n");
         program_exit(0);
       }},
      {"an input that sends nothing",
       [] {
         console_start();
         int ends[2];
         if (pipe(ends) != 0) _exit(98);
         FileHandle f;
         f.fd = ends[0];
         char buffer[255];
         std::size_t moved;
         file_read(f, buffer, sizeof buffer, moved);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    const Ending ending = end_by_signal(SIGINT, c.body);
    EXPECT_TRUE(ending.in_time);
    EXPECT_EQ(ending.status, 255);
    EXPECT_EQ(ending.output, "^C\r\n");
  }
}

TEST(SignalsTest, TerminationSignalsRemoveTheScratchFilesAndEnd) {
  char pattern[] = "/tmp/orvane-signals-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string scratch = std::string(pattern) + "/scratch";
  for (int sig : {SIGTERM, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(sig);
    const Ending ending = end_by_signal(sig, [&] {
      console_start();
      remove_on_exit(scratch.c_str());
      FileHandle f;
      if (file_create_new(f, scratch.c_str(), false) != 0) _exit(98);
      pause();
    });
    EXPECT_TRUE(ending.in_time);
    EXPECT_EQ(ending.status, 128 + sig);
    EXPECT_EQ(ending.output, "");
    EXPECT_NE(access(scratch.c_str(), F_OK), 0);
  }
  rmdir(pattern);
}

void host_handler(int) {}

// A signal the parent ignored (nohup's SIGHUP) stays ignored and one its
// host already handles (a fuzzer's SIGALRM) stays the host's; one still at
// its default is the program's.
TEST(SignalsTest, SignalsIgnoredOrHandledBeforeTheStartAreLeftAsTheyWere) {
  const pid_t pid = fork();
  if (pid == 0) {
    std::signal(SIGHUP, SIG_IGN);
    std::signal(SIGALRM, host_handler);
    std::signal(SIGUSR1, SIG_DFL);
    console_start();
    struct sigaction hup, alarm, usr1;
    sigaction(SIGHUP, nullptr, &hup);
    sigaction(SIGALRM, nullptr, &alarm);
    sigaction(SIGUSR1, nullptr, &usr1);
    const bool kept = hup.sa_handler == SIG_IGN && (alarm.sa_flags & SA_SIGINFO) == 0 &&
                      alarm.sa_handler == host_handler && (usr1.sa_flags & SA_SIGINFO) != 0;
    _exit(kept ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace platform
