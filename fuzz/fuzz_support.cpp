#include "fuzz/fuzz_support.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/console.h"

namespace fuzz {
namespace {

constexpr std::size_t kSpareAnswers = 64;  // more than any dialogue asks beyond its lines
const std::string kEndMark = "\x01\x02 end of this input's answers";

int answer_pipe = -1;                        // the write end of standard input
char scratch[] = "/tmp/orvane-fuzz-XXXXXX";  // the current directory of the targets

void remove_scratch_folder() {
  empty_scratch_folder();
  ::chdir("/");
  ::rmdir(scratch);
}

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "fuzz harness: %s\n", what);
  std::abort();
}

void write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put <= 0) fail("writing the answers");
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
}

}  // namespace

void enter_scratch_world() {
  if (::mkdtemp(scratch) == nullptr || ::chdir(scratch) != 0) fail("scratch folder");
  std::atexit(remove_scratch_folder);
  const int null = ::open("/dev/null", O_WRONLY);
  if (null < 0 || ::dup2(null, STDOUT_FILENO) < 0) fail("/dev/null");
  ::close(null);
  ::setenv("ORVANE_PRINTER", "/dev/null", 1);
  int ends[2];
  if (::pipe(ends) != 0 || ::dup2(ends[0], STDIN_FILENO) < 0) fail("answer pipe");
  ::close(ends[0]);
  answer_pipe = ends[1];
  // The fuzzer's own signals: its timer (SIGALRM) and its requests to stop
  // (SIGUSR1, SIGUSR2). It installs its handlers after this initialisation,
  // where it finds a signal ignored but not where it finds one handled; and
  // the console, which starts next, leaves an ignored signal as it is.
  for (int sig : {SIGALRM, SIGUSR1, SIGUSR2}) std::signal(sig, SIG_IGN);
}

void empty_scratch_folder() {
  DIR* dir = ::opendir(".");
  if (dir == nullptr) fail("opendir");
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  for (const std::string& name : names) ::unlink(name.c_str());
}

void write_file(const std::string& name, std::string_view bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) fail("write_file");
}

std::string read_file(const std::string& name, bool* exists) {
  std::ifstream in(name, std::ios::binary);
  if (exists != nullptr) *exists = static_cast<bool>(in);
  if (!in) return "";
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool file_exists(const std::string& name) {
  struct stat st;
  return ::lstat(name.c_str(), &st) == 0;
}

void type_answers(const std::vector<std::string>& lines) {
  std::string typed;
  for (const std::string& line : lines) {
    if (line.compare(0, kEndMark.size(), kEndMark) == 0) fail("an answer line is the end mark");
    typed += line + '\n';
  }
  typed += std::string(kSpareAnswers, '\n') + kEndMark + '\n';
  write_all(answer_pipe, typed);
}

void finish_answers() {
  char line[platform::kConsoleLineMax];
  for (;;) {
    std::size_t length = 0;
    if (!platform::console_read_line(line, length)) fail("the answers ended");
    if (std::string_view(line, length) == kEndMark) return;
  }
}

std::vector<std::string> split_lines(std::string_view bytes, std::size_t max_lines) {
  std::vector<std::string> lines;
  while (!bytes.empty() && lines.size() < max_lines) {
    const std::size_t end = bytes.find('\n');
    lines.emplace_back(bytes.substr(0, end));
    if (lines.back().compare(0, kEndMark.size(), kEndMark) == 0) lines.back().erase(0, 1);
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  return lines;
}

std::string_view whole_blocks(std::string_view bytes) {
  return bytes.substr(0, bytes.size() - bytes.size() % 255);
}

void check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n", what);
  std::abort();
}

}  // namespace fuzz
