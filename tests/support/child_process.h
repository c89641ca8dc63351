// Test helper: runs a piece of the platform layer in a forked child with the
// given bytes on its standard input (a pipe) and its standard output caught
// in another pipe, because the console, the printer and the run-time error
// report act on the whole process and end it.
#pragma once

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <string_view>

namespace test_support {

struct ChildRun {
  int status = -1;     // exit status; 1000 + signal number when killed
  std::string output;  // everything written to standard output
};

// Runs body() in a child (which must end the process itself; returning is
// status 99). TERM is set to a terminal type so that tests see that a pipe
// still gets no control sequences.
template <typename Body>
ChildRun run_in_child(std::string_view input, Body body) {
  std::signal(SIGPIPE, SIG_IGN);  // a child that ends early must not end the test
  int in[2], out[2];
  if (pipe(in) != 0 || pipe(out) != 0) std::abort();
  pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    close(in[0]);
    close(in[1]);
    close(out[0]);
    close(out[1]);
    setenv("TERM", "xterm", 1);
    body();
    _exit(99);
  }
  close(in[0]);
  close(out[1]);
  ChildRun run;
  std::size_t sent = 0;
  int writer = in[1];
  if (input.empty()) {
    close(writer);
    writer = -1;
  }
  for (;;) {
    struct pollfd fds[2] = {{out[0], POLLIN, 0}, {writer, POLLOUT, 0}};
    poll(fds, writer >= 0 ? 2 : 1, -1);
    if (writer >= 0 && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP))) {
      ssize_t put = write(writer, input.data() + sent, input.size() - sent);
      if (put > 0) sent += static_cast<std::size_t>(put);
      if (put < 0 || sent == input.size()) {
        close(writer);
        writer = -1;
      }
    }
    if (fds[0].revents & (POLLIN | POLLHUP)) {
      char buffer[4096];
      ssize_t got = read(out[0], buffer, sizeof buffer);
      if (got <= 0) break;
      run.output.append(buffer, static_cast<std::size_t>(got));
    }
  }
  if (writer >= 0) close(writer);
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
  return run;
}

}  // namespace test_support
