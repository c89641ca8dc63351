// Runs held in the middle of a command (the fault seam stops the program
// just before a chosen file operation, or strace slows its first rename)
// while something else happens: a second run in the same folder (or
// navtool), SIGKILL, or any signal that ends a process. Two runs never mix
// their files; a run that is killed leaves the earlier outputs as they
// were; one that is told to end removes its work, temporary and
// replacement files first, and one told between the renames of its
// outputs ends after the last, every new file in place.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/console_text.h"
#include "tests/support/e2e_expect.h"
#include "tests/support/fault_sessions.h"
#include "tests/support/run_tool.h"

namespace test_support {
namespace {

// A run started on a thread of its own and held (stopped) by the fault
// seam just before its file operation number `at`.
struct HeldRun {
  std::thread thread;
  RunResult result;
  std::atomic<bool> ended = false;  // run_program has returned
  pid_t pid = -1;                   // the held program; -1 when it ended without being held
};

// True once the process pid is stopped.
bool stopped(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), {});
  const std::size_t close = text.rfind(')');
  return close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'T';
}

// Starts the session in folder, held before operation at; returns when it
// is held or has ended (pid -1).
void start_held(HeldRun& run, const std::string& folder, const std::string& typed, long at,
                std::vector<EnvSetting> env, const std::string& pid_file) {
  std::remove(pid_file.c_str());
  env.push_back({"ORVANE_STOP_AT", std::to_string(at)});
  env.push_back({"ORVANE_STOP_PID", pid_file});
  run.thread = std::thread([&run, folder, typed, env] {
    run.result = run_program(folder, typed, env, 60);
    run.ended = true;
  });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline) {
    pid_t pid = -1;
    std::ifstream(pid_file) >> pid;
    if (pid > 0 && stopped(pid)) {
      run.pid = pid;
      return;
    }
    if (run.ended) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  run.thread.join();
}

// Lets the held run go on (after sig, when not 0) and waits for its end.
void release(HeldRun& run, int sig = 0) {
  if (sig != 0) kill(run.pid, sig);
  kill(run.pid, SIGCONT);
  run.thread.join();
}

// The first operation at which the session, held, has created the work
// file: the one before its first transfer of a page.
long first_work_file_operation(const FaultSession& session, const std::vector<EnvSetting>& env,
                               const std::string& pid_file) {
  for (long at = 1; at < 200; ++at) {
    ScratchFolder folder;
    place_files(folder.path, session.inputs);
    HeldRun run;
    start_held(run, folder.path, session.typed, at, env, pid_file);
    if (run.pid < 0) return -1;
    const bool work_file = file_exists(folder.path, "SOWRK.$$$");
    release(run, SIGKILL);
    if (work_file) return at;
  }
  return -1;
}

// Three pages of 34 items: the work file is made at the 103rd item.
const EnvSetting kSmallMemory = {"ORVANE_FREE_UNITS", "625"};

// The fault session with the given title on the first 300 records of its
// master, which page through the work file under kSmallMemory.
FaultSession small_session(const char* title) {
  FaultSession session = session_titled(fault_sessions(), title);
  std::vector<NavaidRecord> master = sweep_master_records();
  master.resize(300);
  for (FileImage& input : session.inputs)
    if (input.name == "NAV") input.bytes = data_file(master);
  return session;
}

TEST(HeldRunsTest, ASecondRunInTheFolderChangesNothingWhileTheFirstWorks) {
  const FaultSession sort = small_session("S");
  ScratchFolder pids;
  const std::string pid_file = pids.path + "/pid";
  const long at = first_work_file_operation(sort, {kSmallMemory}, pid_file);
  ASSERT_GT(at, 0);

  ScratchFolder clean;
  place_files(clean.path, sort.inputs);
  place_files(clean.path, sort.earlier);
  const RunResult clean_run = run_program(clean.path, sort.typed, {kSmallMemory});
  ASSERT_EQ(clean_run.exit_status, 0) << describe(clean_run);

  ScratchFolder folder;
  place_files(folder.path, sort.inputs);
  place_files(folder.path, sort.earlier);
  const std::string other = data_file({make_record({.ident = "OTHER", .name = "OTHER,WA"})});
  write_file(folder.path, "OTHER", other);
  HeldRun first;
  start_held(first, folder.path, sort.typed, at, {kSmallMemory}, pid_file);
  ASSERT_GT(first.pid, 0);
  ASSERT_TRUE(file_exists(folder.path, "SOWRK.$$$"));
  // Each command of the second run is refused before it creates anything.
  const std::string in_use = lines({"Files in this folder are in use by another run"});
  for (const char* typed : {"s\nOTHER\ny\ni\nn\nq\n", "l\nOTHER\ni\nn\nq\n", "i\nOTHER\nn\nq\n",
                            "e\nOTHER\nn\n\nn\nq\n", "u\nOTHER\nOTHER\nn\nn\nq\n"}) {
    SCOPED_TRACE(typed);
    const std::string before = read_file(folder.path, "SOWRK.$$$");
    const RunResult second = run_program(folder.path, typed);
    EXPECT_EQ(second.exit_status, 0) << describe(second);
    EXPECT_TRUE(second.console.starts_with(menu() + in_use)) << describe(second);
    EXPECT_EQ(read_file(folder.path, "SOWRK.$$$"), before);
    expect_file_names(folder.path, {"NAV", "OTHER", "AIRPORTS.NEW", "AIRINDEX.NEW",
                                    "AIRINDEX.NEW.$$$", "SOWRK.$$$"});
  }
  // Nor does navtool write into it, with the program's lock and words.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"load", "-", "AIRPORTS.NEW"},
        {"map", "OTHER", "-f", "svg", "-o", "AIRPORTS.NEW"}}) {
    SCOPED_TRACE(args[0]);
    const std::string before = read_file(folder.path, "AIRPORTS.NEW");
    const ToolRun tool =
        navtool(folder.path, args, "ident,type,freq,name,lat,lon,var,var_dir,elev\n");
    EXPECT_EQ(tool.status, 2);
    EXPECT_EQ(tool.err, "navtool: AIRPORTS.NEW: files in this folder are in use by another run\n");
    EXPECT_EQ(read_file(folder.path, "AIRPORTS.NEW"), before);
    expect_file_names(folder.path, {"NAV", "OTHER", "AIRPORTS.NEW", "AIRINDEX.NEW",
                                    "AIRINDEX.NEW.$$$", "SOWRK.$$$"});
  }
  release(first);
  EXPECT_EQ(first.result.exit_status, 0) << describe(first.result);
  EXPECT_EQ(first.result.console, clean_run.console);
  for (const char* name : {"AIRPORTS.NEW", "AIRINDEX.NEW"})
    EXPECT_EQ(read_file(folder.path, name), read_file(clean.path, name)) << name;
  expect_file_names(folder.path, {"NAV", "OTHER", "AIRPORTS.NEW", "AIRINDEX.NEW"});
  // Once the first run has ended, the folder is free again.
  const RunResult after = run_program(folder.path, "i\nOTHER\nn\nq\n");
  EXPECT_EQ(after.console.find("in use"), std::string::npos) << describe(after);
}

// Killed for good while its output is being written: the earlier outputs
// stay as they were; the partial replacement beside them is all that is
// left, and the next run removes it as stale.
TEST(HeldRunsTest, ARunKilledMidOutputLeavesTheEarlierFiles) {
  ScratchFolder pids;
  const std::string pid_file = pids.path + "/pid";
  for (const char* title : {"S", "U", "E"}) {
    SCOPED_TRACE(title);
    const FaultSession session = small_session(title);
    ScratchFolder count_folder, clean;
    place_files(clean.path, session.inputs);
    place_files(clean.path, session.earlier);
    const RunResult clean_run =
        run_program(clean.path, session.typed, {{"ORVANE_FAULT_COUNT", count_folder.path + "/n"}});
    ASSERT_EQ(clean_run.exit_status, 0) << describe(clean_run);
    long operations = 0;
    std::ifstream(count_folder.path + "/n") >> operations;
    ASSERT_GT(operations, 10);

    // Held at the last operation before which the data output's
    // replacement has been written, and killed there.
    const std::string replacement = title[0] == 'E' ? "AIRPORTS.EXT.$$$" : "AIRPORTS.NEW.$$$";
    bool killed = false;
    for (long at = operations; at > 0 && !killed; --at) {
      ScratchFolder folder;
      place_files(folder.path, session.inputs);
      place_files(folder.path, session.earlier);
      HeldRun run;
      start_held(run, folder.path, session.typed, at, {}, pid_file);
      ASSERT_GT(run.pid, 0);
      killed =
          file_exists(folder.path, replacement) && !read_file(folder.path, replacement).empty();
      release(run, SIGKILL);
      EXPECT_EQ(run.result.signal, SIGKILL);
      if (!killed) continue;
      expect_files(folder.path, session.inputs);
      expect_files(folder.path, session.earlier);

      const RunResult again = run_program(folder.path, session.typed);
      EXPECT_EQ(again.console, clean_run.console);
      for (const FileImage& earlier : session.earlier)
        EXPECT_EQ(read_file(folder.path, earlier.name), read_file(clean.path, earlier.name));
      EXPECT_EQ(list_files(folder.path), list_files(clean.path));
    }
    EXPECT_TRUE(killed);
  }
}

// Every signal whose default ends a process, in the middle of a sort that
// pages through its work file: the program ends with 128 + the signal and
// leaves no work, temporary or replacement file; the earlier outputs stay
// as they were. SIGPIPE and SIGXFSZ are ignored (a write that meets them
// fails instead), and the run goes on to its end.
TEST(HeldRunsTest, EveryFatalSignalMidSortCleansUp) {
  const struct {
    int sig;
    bool ends;  // false: ignored, the run completes
  } rows[] = {
      {SIGTERM, true},  {SIGHUP, true},    {SIGQUIT, true},  {SIGUSR1, true}, {SIGUSR2, true},
      {SIGALRM, true},  {SIGVTALRM, true}, {SIGPROF, true},  {SIGXCPU, true}, {SIGIO, true},
      {SIGPWR, true},   {SIGSTKFLT, true}, {SIGABRT, true},  {SIGSEGV, true}, {SIGBUS, true},
      {SIGFPE, true},   {SIGILL, true},    {SIGTRAP, true},  {SIGSYS, true},  {SIGRTMIN, true},
      {SIGRTMAX, true}, {SIGPIPE, false},  {SIGXFSZ, false},
  };
  ScratchFolder pids;
  const std::string pid_file = pids.path + "/pid";
  for (const char* title : {"S", "U"}) {
    const FaultSession session = small_session(title);
    const long at = first_work_file_operation(session, {kSmallMemory}, pid_file);
    ASSERT_GT(at, 0);
    ScratchFolder clean;
    place_files(clean.path, session.inputs);
    place_files(clean.path, session.earlier);
    ASSERT_EQ(run_program(clean.path, session.typed, {kSmallMemory}).exit_status, 0);
    for (const auto& row : rows) {
      SCOPED_TRACE(std::string(title) + " with " + strsignal(row.sig));
      ScratchFolder folder;
      place_files(folder.path, session.inputs);
      place_files(folder.path, session.earlier);
      HeldRun run;
      start_held(run, folder.path, session.typed, at + 2, {kSmallMemory}, pid_file);
      ASSERT_GT(run.pid, 0);
      ASSERT_TRUE(file_exists(folder.path, "SOWRK.$$$"));
      release(run, row.sig);
      EXPECT_EQ(run.result.errors, "");
      expect_files(folder.path, session.inputs);
      if (!row.ends) {
        EXPECT_EQ(run.result.exit_status, 0) << describe(run.result);
        EXPECT_EQ(list_files(folder.path), list_files(clean.path));
        for (const FileImage& earlier : session.earlier)
          EXPECT_EQ(read_file(folder.path, earlier.name), read_file(clean.path, earlier.name));
        continue;
      }
      EXPECT_EQ(run.result.exit_status, 128 + row.sig) << describe(run.result);
      expect_files(folder.path, session.earlier);
      std::vector<std::string> names;
      for (const FileImage& f : session.inputs) names.push_back(f.name);
      for (const FileImage& f : session.earlier) names.push_back(f.name);
      expect_file_names(folder.path, names);
    }
  }
}

// A run under strace whose first rename takes three seconds to return: the
// rename is done, the run held just after it.
struct SlowedRename {
  pid_t tracer = -1;     // strace, which ends as the run ends
  std::string pid_file;  // where the run's own process id goes
};

// Starts argv (the program or navtool and its arguments) in folder under
// strace, its first rename slowed unless this is the run to compare with,
// standard input from the folder's file ".typed", standard output and
// error to ".out" and ".err".
SlowedRename start_slowed(const std::string& folder, const std::vector<std::string>& argv,
                          bool slowed = true) {
  SlowedRename run;
  run.pid_file = folder + "/.pid";
  run.tracer = fork();
  if (run.tracer == 0) {
    if (chdir(folder.c_str()) != 0) _exit(126);
    const int in = open(".typed", O_RDONLY);
    const int out = open(".out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(".err", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0) _exit(126);
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    // The leak check of the test build cannot run under a tracer.
    const char* asan = std::getenv("ASAN_OPTIONS");
    setenv("ASAN_OPTIONS", (std::string(asan != nullptr ? asan : "") + ":detect_leaks=0").c_str(),
           1);
    std::vector<std::string> words = {
        "strace",
        "-f",
        "-o",
        "/dev/null",
        "-e",
        "trace=rename",
        "-e",
        slowed ? "inject=rename:delay_exit=3000000:when=1" : "inject=rename:delay_exit=1:when=1",
        "sh",
        "-c",
        "echo $$ >.pid && exec \"$0\" \"$@\""};
    words.insert(words.end(), argv.begin(), argv.end());
    std::vector<char*> args;
    for (std::string& w : words) args.push_back(w.data());
    args.push_back(nullptr);
    execvp("strace", args.data());
    _exit(127);
  }
  return run;
}

// The whole-file bytes of folder/name once they are expected, waiting at
// most ten seconds; false when they never are.
bool becomes(const std::string& folder, const std::string& name, const std::string& expected) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (read_file(folder, name) != expected) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// SIGTERM just after the first rename of a commit (strace holds the run
// there): the rest of the renames are made before the signal ends the run,
// and every output is the new file, none the earlier one.
TEST(HeldRunsTest, ASignalBetweenTheRenamesComesAfterTheLast) {
  if (!tracer_usable()) GTEST_SKIP() << "strace cannot trace here";
  const FaultSession sort = small_session("S");
  const struct {
    const char* title;
    std::vector<std::string> argv;
    std::string typed;
    std::vector<FileImage> inputs;
    std::vector<FileImage> earlier;  // the outputs, in the order they are renamed
  } rows[] = {
      {"S with the index", {ORVANE_BINARY}, sort.typed, sort.inputs, sort.earlier},
      {"navtool import with its report",
       {navtool_path(), "import", "navdat", "nav.dat", "-o", "OUT.DAT", "--report", "R.csv"},
       "",
       {{"nav.dat", one_vor_navdat()}},
       {{"OUT.DAT", "earlier"}, {"R.csv", "earlier report"}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.title);
    ScratchFolder clean, folder;
    for (const std::string& f : {clean.path, folder.path}) {
      place_files(f, row.inputs);
      place_files(f, row.earlier);
      write_file(f, ".typed", row.typed);
    }
    SlowedRename run = start_slowed(clean.path, row.argv, false);
    int status = 0;
    waitpid(run.tracer, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const std::string first = row.earlier.front().name;
    const std::string renamed_first = read_file(clean.path, first);
    ASSERT_NE(renamed_first, row.earlier.front().bytes);

    run = start_slowed(folder.path, row.argv);
    ASSERT_TRUE(becomes(folder.path, first, renamed_first));
    pid_t pid = -1;
    std::ifstream(run.pid_file) >> pid;
    ASSERT_GT(pid, 0);
    kill(pid, SIGTERM);
    waitpid(run.tracer, &status, 0);
    // strace ends as its run did: the program with 128 + the signal,
    // navtool by the signal.
    const bool ended_by_signal = (WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGTERM) ||
                                 (WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    EXPECT_TRUE(ended_by_signal) << status;
    for (const FileImage& earlier : row.earlier)
      EXPECT_EQ(read_file(folder.path, earlier.name), read_file(clean.path, earlier.name))
          << earlier.name;
    EXPECT_EQ(list_files(folder.path), list_files(clean.path));
  }
}

}  // namespace
}  // namespace test_support
