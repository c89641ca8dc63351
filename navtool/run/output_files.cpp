#include "navtool/run/output_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "navtool/run/folder_lock.h"
#include "navtool/run/tool_exit.h"

namespace navtool {
namespace {

constexpr std::size_t kMaxOutputs = 4;      // more than any command writes
constexpr std::size_t kWorkNameMax = 4096;  // PATH_MAX on Linux
constexpr std::string_view kWorkSuffix = ".part";

struct Identity {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
};

Identity identity_of(const struct stat& st) { return {true, st.st_dev, st.st_ino}; }

bool same(const Identity& a, const Identity& b) {
  return a.exists && b.exists && a.device == b.device && a.inode == b.inode;
}

struct Output {
  std::FILE* stream = nullptr;  // open while the output is written; nullptr once closed
  std::string name;             // the name the output gets; "-" for standard output
  char* held = nullptr;         // "-": the bytes written, from open_memstream
  std::size_t held_size = 0;
  Identity target;                        // the file under name when it was opened, if any
  Identity work_file;                     // the work file, once created
  std::array<char, kWorkNameMax> work{};  // name + ".part"; read by the signal handler
  volatile std::sig_atomic_t named = 0;   // 1 while a work file of that name may exist
};

struct OutputTable {
  std::array<Output, kMaxOutputs> outputs;  // in the order opened
  std::size_t count = 0;                    // outputs opened and not yet committed
  std::vector<Identity> inputs;             // every input noted so far
};

OutputTable table;

std::string clash_message(const std::string& shown) {
  return shown + ": input file is output file";
}

// Standard output when it is a regular file (appended to, say): it is
// written too, whatever the command writes there.
Identity standard_output_file() {
  struct stat st;
  if (::fstat(STDOUT_FILENO, &st) != 0 || !S_ISREG(st.st_mode)) return {};
  return identity_of(st);
}

void check_input(const Identity& input, const std::string& shown) {
  if (same(input, standard_output_file())) fail(clash_message(shown));
  for (std::size_t i = 0; i < table.count; ++i) {
    const Output& out = table.outputs[i];
    if (same(input, out.target) || same(input, out.work_file)) fail(clash_message(shown));
  }
  table.inputs.push_back(input);
}

bool is_input(const Identity& file) {
  for (const Identity& input : table.inputs)
    if (same(file, input)) return true;
  return false;
}

// Takes the work file's name out of the table: the file is gone or renamed.
void forget_work(Output& out) {
  out.named = 0;
  out.work_file = {};
}

// Refuses what may not be replaced; returns the permission bits the new
// file keeps, or -1 when there is no file under the name.
int check_target(Output& out) {
  struct stat st;
  if (::stat(out.name.c_str(), &st) != 0) return -1;  // none (or unreachable: the create tells)
  if (S_ISDIR(st.st_mode)) fail_system(out.name, "cannot replace", EISDIR);
  if (!S_ISREG(st.st_mode))
    fail(out.name +
         ": not a regular file (a device or FIFO is not replaced; name - for standard output)");
  out.target = identity_of(st);
  if (is_input(out.target)) fail(clash_message(out.name));
  // Checked as opening it for writing would check it (effective ids).
  if (::faccessat(AT_FDCWD, out.name.c_str(), W_OK, AT_EACCESS) != 0)
    fail_system(out.name, "cannot replace", errno);
  return static_cast<int>(st.st_mode & 07777);
}

void create_work_file(Output& out, int mode) {
  const std::string work = out.name + std::string(kWorkSuffix);
  if (work.size() >= kWorkNameMax) fail_system(work, "cannot create", ENAMETOOLONG);
  struct stat st;
  if (::stat(work.c_str(), &st) == 0 && is_input(identity_of(st))) fail(clash_message(work));
  std::memcpy(out.work.data(), work.c_str(), work.size() + 1);
  out.named = 1;  // before the file can exist
  // A stale work file of a killed run (or a link planted under the name)
  // goes; the folder lock keeps any other run from making one meanwhile.
  if (::unlink(work.c_str()) != 0 && errno != ENOENT) {
    const int err = errno;
    out.named = 0;
    fail_system(work, "cannot create", err);
  }
  const int fd = ::open(work.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    const int err = errno;
    out.named = 0;
    fail_system(work, "cannot create", err);
  }
  // fchmod, not the open's mode: the umask must not narrow the bits of the
  // file being replaced.
  if ((mode >= 0 && ::fchmod(fd, static_cast<mode_t>(mode)) != 0) || ::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    fail_system(work, "cannot create", err);  // the table's entry removes it
  }
  out.work_file = identity_of(st);
  out.stream = ::fdopen(fd, "wb");
  if (out.stream == nullptr) {
    const int err = errno;
    ::close(fd);
    fail_system(work, "cannot create", err);
  }
}

// Closes out's stream; false, with err set, when something written was lost.
bool close_stream(Output& out, int& err) {
  std::FILE* stream = out.stream;
  out.stream = nullptr;
  if (stream == nullptr) return true;
  const bool flushed = std::fflush(stream) == 0 && !std::ferror(stream);
  err = errno;
  if (std::fclose(stream) != 0 && flushed) {
    err = errno;
    return false;
  }
  return flushed;
}

}  // namespace

void note_input(const std::string& name) {
  struct stat st;
  const int got = name == "-" ? ::fstat(STDIN_FILENO, &st) : ::stat(name.c_str(), &st);
  if (got == 0) check_input(identity_of(st), shown_name(name));
}

void note_input_stream(std::FILE* stream, const std::string& shown) {
  struct stat st;
  if (stream != nullptr && ::fstat(::fileno(stream), &st) == 0) check_input(identity_of(st), shown);
}

std::FILE* open_output(const std::string& name) {
  if (table.count == kMaxOutputs) fail(name + ": too many outputs for one command");
  for (std::size_t i = 0; i < table.count; ++i)
    if (table.outputs[i].name == name) fail(name + ": named twice as an output");
  Output& out = table.outputs[table.count];
  out = Output{};
  out.name = name;
  ++table.count;  // from here on a failure removes what this output made
  if (name == "-") {
    out.stream = ::open_memstream(&out.held, &out.held_size);
    if (out.stream == nullptr) fail_system("standard output", "cannot hold", errno);
    return out.stream;
  }
  lock_folder_of(name);
  const int mode = check_target(out);
  create_work_file(out, mode);
  return out.stream;
}

void commit_outputs() {
  for (std::size_t i = 0; i < table.count; ++i) {
    Output& out = table.outputs[i];
    int err = 0;
    if (!close_stream(out, err)) fail_system(shown_output_name(out.name), "cannot write", err);
  }
  for (std::size_t i = 0; i < table.count; ++i) {
    Output& out = table.outputs[i];
    if (out.name == "-") {
      std::fwrite(out.held, 1, out.held_size, stdout);  // finish checks the write
      std::free(out.held);
      out.held = nullptr;
      continue;
    }
    if (std::rename(out.work.data(), out.name.c_str()) != 0)
      fail_system(out.name, "cannot replace", errno);
    forget_work(out);
  }
  table.count = 0;
}

void abandon_outputs() {
  for (std::size_t i = 0; i < table.count; ++i) {
    Output& out = table.outputs[i];
    int err = 0;
    close_stream(out, err);
    if (out.named != 0) ::unlink(out.work.data());
    forget_work(out);
    std::free(out.held);
    out.held = nullptr;
  }
  table.count = 0;
}

void remove_work_files_now() {
  for (const Output& out : table.outputs)
    if (out.named != 0) ::unlink(out.work.data());
}

}  // namespace navtool
