// Running the program binary the way a user would, for the end-to-end tests.
// Each case gets a fresh scratch folder; the program runs there with the
// scripted standard input, a clean environment (no TERM, no ORVANE_*
// settings, so the printer is the file LPT1 in the folder) and a time limit
// after which it is killed. Standard output and standard error come back as
// bytes, with the exit status.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace test_support {

// One extra environment setting for a run, e.g. {"ORVANE_PRINTER", "|cat"}.
using EnvSetting = std::pair<std::string, std::string>;

struct RunResult {
  std::string console;     // bytes the program wrote to standard output
  std::string errors;      // bytes it wrote to standard error
  int exit_status = -1;    // exit status, or -1 when it did not exit normally
  int signal = 0;          // the signal that ended it, 0 when it exited
  bool timed_out = false;  // killed after the time limit
};

// Makes a new empty folder under $TMPDIR (or /tmp) and returns its path.
std::string make_scratch_folder();

// Removes the folder and everything in it (symbolic links are removed, not
// followed).
void remove_scratch_folder(const std::string& folder);

// A scratch folder that lives as long as the variable: made at construction,
// removed with everything in it at the end of the scope.
struct ScratchFolder {
  std::string path = make_scratch_folder();
  ScratchFolder() = default;
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder() { remove_scratch_folder(path); }
};

// Runs ORVANE_BINARY in folder with input as its whole standard input (the
// input then ends). extra_env is added to the clean environment. After
// timeout_seconds the program is killed and timed_out is set.
RunResult run_program(const std::string& folder, std::string_view input,
                      const std::vector<EnvSetting>& extra_env = {}, int timeout_seconds = 60);

// As run_program, with options as the program's arguments.
RunResult run_program_with_options(const std::string& folder,
                                   const std::vector<std::string>& options, std::string_view input,
                                   const std::vector<EnvSetting>& extra_env = {});

// As run_program, but when the tests run as root (who reads and writes
// whatever the permission bits say) the program runs as the plain user
// 65534, the folder handed to that user first, so refusals by the bits show.
RunResult run_program_as_plain_user(const std::string& folder, std::string_view input);

// False when the tests run as root and the plain user cannot reach the
// program binary (a build under a folder closed to others): such a run
// would prove nothing, and the test skips it.
bool plain_user_runs_program();

// True when strace is installed and may trace a child here (ptrace is not
// refused, as a container may refuse it): the tests that inject faults into
// system calls or slow them down skip otherwise.
bool tracer_usable();

// A readable account of a run for failure messages: status, signal and the
// console and error bytes with control characters escaped.
std::string describe(const RunResult& result);

// Control characters and bytes above 126 shown as \r, \n, \f or \xHH.
std::string escaped(std::string_view bytes);

// --- Files in the scratch folder -------------------------------------------

// A named file and its bytes: an input to place, or an expected output.
struct FileImage {
  std::string name;
  std::string bytes;
};

// Writes every image into folder.
void place_files(const std::string& folder, const std::vector<FileImage>& files);

// Writes bytes as the file folder/name, replacing it.
void write_file(const std::string& folder, const std::string& name, std::string_view bytes);

// The bytes of folder/name; a missing file gives "" and sets *exists false.
std::string read_file(const std::string& folder, const std::string& name, bool* exists = nullptr);

bool file_exists(const std::string& folder, const std::string& name);

// The names in folder (not . and ..), sorted.
std::vector<std::string> list_files(const std::string& folder);

// Makes folder/name a symbolic link to target (e.g. "/dev/full").
void make_symlink(const std::string& folder, const std::string& name, const std::string& target);

}  // namespace test_support
