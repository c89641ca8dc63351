// Runs the program binary in a child process with pipes on its standard
// streams. The parent feeds the input and drains both outputs through one
// poll loop, so a program that writes a lot before reading cannot dead-lock
// the harness, and a program that stops reading early does not hang it.
#include "tests/support/run_program.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

extern char** environ;

namespace test_support {
namespace {

[[noreturn]] void fail(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

std::string path_in(const std::string& folder, const std::string& name) {
  return folder + "/" + name;
}

// The parent's environment without the settings that change what the
// program does (terminal type, colour, printer, fault seam), plus extra.
std::vector<std::string> clean_environment(const std::vector<EnvSetting>& extra) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view entry(*e);
    const std::string_view name = entry.substr(0, entry.find('='));
    if (name == "TERM" || name == "NO_COLOR" || name.starts_with("ORVANE_")) continue;
    env.emplace_back(entry);
  }
  for (const auto& [name, value] : extra) env.push_back(name + "=" + value);
  return env;
}

void set_nonblocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

// The user the next child runs as; 0 keeps the harness's own.
uid_t child_user = 0;
// The arguments the next child gets after its name.
std::vector<std::string> child_options;

// Child side: never returns.
[[noreturn]] void exec_program(const std::string& folder, int in_fd, int out_fd, int err_fd,
                               std::vector<std::string>& env) {
  dup2(in_fd, 0);
  dup2(out_fd, 1);
  dup2(err_fd, 2);
  for (int fd = 3; fd < 256; ++fd) close(fd);
  signal(SIGPIPE, SIG_DFL);
  if (chdir(folder.c_str()) != 0) _exit(126);
  if (child_user != 0 && (setgid(child_user) != 0 || setuid(child_user) != 0)) _exit(125);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<char*> argv = {const_cast<char*>(ORVANE_BINARY)};
  for (auto& option : child_options) argv.push_back(option.data());
  argv.push_back(nullptr);
  execve(ORVANE_BINARY, argv.data(), envp.data());
  _exit(127);
}

}  // namespace

RunResult run_program_as_plain_user(const std::string& folder, std::string_view input) {
  constexpr uid_t kPlainUser = 65534;
  if (geteuid() != 0) return run_program(folder, input);
  // The folder only: the files in it keep their owner and bits, which are
  // what the program is to be refused by.
  if (chown(folder.c_str(), kPlainUser, kPlainUser) != 0) fail("chown " + folder);
  child_user = kPlainUser;
  RunResult result = run_program(folder, input);
  child_user = 0;
  return result;
}

RunResult run_program_with_options(const std::string& folder,
                                   const std::vector<std::string>& options, std::string_view input,
                                   const std::vector<EnvSetting>& extra_env) {
  child_options = options;
  RunResult result = run_program(folder, input, extra_env);
  child_options.clear();
  return result;
}

bool plain_user_runs_program() {
  if (geteuid() != 0) return true;
  const pid_t pid = fork();
  if (pid < 0) fail("fork");
  if (pid == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(1);
    _exit(access(ORVANE_BINARY, X_OK) == 0 ? 0 : 1);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) fail("waitpid");
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool tracer_usable() {
  static const bool usable = std::system("strace -o /dev/null true >/dev/null 2>&1") == 0;
  return usable;
}

std::string make_scratch_folder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern =
      std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/orvane-e2e-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) fail("mkdtemp " + pattern);
  return pattern;
}

void remove_scratch_folder(const std::string& folder) {
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

RunResult run_program(const std::string& folder, std::string_view input,
                      const std::vector<EnvSetting>& extra_env, int timeout_seconds) {
  // A closed input pipe must give the harness EPIPE, not kill it.
  signal(SIGPIPE, SIG_IGN);
  int in_pipe[2], out_pipe[2], err_pipe[2];
  if (pipe(in_pipe) != 0 || pipe(out_pipe) != 0 || pipe(err_pipe) != 0) fail("pipe");
  std::vector<std::string> env = clean_environment(extra_env);

  const pid_t pid = fork();
  if (pid < 0) fail("fork");
  if (pid == 0) exec_program(folder, in_pipe[0], out_pipe[1], err_pipe[1], env);

  close(in_pipe[0]);
  close(out_pipe[1]);
  close(err_pipe[1]);
  int in_fd = in_pipe[1];
  const int out_fd = out_pipe[0];
  const int err_fd = err_pipe[0];
  set_nonblocking(in_fd);
  if (input.empty()) {
    close(in_fd);
    in_fd = -1;
  }

  RunResult result;
  std::size_t sent = 0;
  bool out_open = true, err_open = true;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
  char buffer[65536];
  while (out_open || err_open) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      result.timed_out = true;
      kill(pid, SIGKILL);
      break;
    }
    pollfd fds[3];
    nfds_t n = 0;
    if (out_open) fds[n++] = {out_fd, POLLIN, 0};
    if (err_open) fds[n++] = {err_fd, POLLIN, 0};
    if (in_fd >= 0) fds[n++] = {in_fd, POLLOUT, 0};
    const int ready = poll(fds, n, static_cast<int>(std::min<long long>(left.count(), 1000)));
    if (ready < 0 && errno != EINTR) fail("poll");
    for (nfds_t i = 0; ready > 0 && i < n; ++i) {
      if (fds[i].revents == 0) continue;
      if (fds[i].fd == in_fd) {
        const ssize_t w = write(in_fd, input.data() + sent, input.size() - sent);
        if (w > 0) sent += static_cast<std::size_t>(w);
        if ((w < 0 && errno != EAGAIN && errno != EINTR) || sent == input.size()) {
          close(in_fd);  // the program stopped reading, or all was sent
          in_fd = -1;
        }
        continue;
      }
      const ssize_t r = read(fds[i].fd, buffer, sizeof buffer);
      if (r > 0) {
        (fds[i].fd == out_fd ? result.console : result.errors).append(buffer, r);
      } else if (r == 0 || (errno != EAGAIN && errno != EINTR)) {
        (fds[i].fd == out_fd ? out_open : err_open) = false;
      }
    }
  }
  if (in_fd >= 0) close(in_fd);
  close(out_fd);
  close(err_fd);

  // Both outputs are closed; the program may still be running (or hung).
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(pid, &status, result.timed_out ? 0 : WNOHANG);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) fail("waitpid");
    if (done == 0 && std::chrono::steady_clock::now() >= deadline) {
      result.timed_out = true;
      kill(pid, SIGKILL);
    } else if (done == 0) {
      usleep(2000);
    }
  }
  if (WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

std::string escaped(std::string_view bytes) {
  std::string out;
  for (const unsigned char c : bytes) {
    if (c == '\r')
      out += "\\r";
    else if (c == '\n')
      out += "\\n\n";
    else if (c == '\f')
      out += "\\f";
    else if (c == '\\')
      out += "\\\\";
    else if (c < 32 || c > 126) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string describe(const RunResult& result) {
  std::string text = "exit status " + std::to_string(result.exit_status);
  if (result.signal != 0) text += ", killed by signal " + std::to_string(result.signal);
  if (result.timed_out) text += ", timed out";
  text += "\n--- console ---\n" + escaped(result.console);
  if (!result.errors.empty()) text += "\n--- stderr ---\n" + escaped(result.errors);
  return text;
}

void write_file(const std::string& folder, const std::string& name, std::string_view bytes) {
  std::ofstream out(path_in(folder, name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) fail("write " + path_in(folder, name));
}

void place_files(const std::string& folder, const std::vector<FileImage>& files) {
  for (const FileImage& f : files) write_file(folder, f.name, f.bytes);
}

std::string read_file(const std::string& folder, const std::string& name, bool* exists) {
  std::ifstream in(path_in(folder, name), std::ios::binary);
  if (exists != nullptr) *exists = static_cast<bool>(in);
  if (!in) return "";
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool file_exists(const std::string& folder, const std::string& name) {
  struct stat st;
  return lstat(path_in(folder, name).c_str(), &st) == 0;
}

std::vector<std::string> list_files(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) fail("opendir " + folder);
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

void make_symlink(const std::string& folder, const std::string& name, const std::string& target) {
  if (symlink(target.c_str(), path_in(folder, name).c_str()) != 0) fail("symlink " + name);
}

}  // namespace test_support
