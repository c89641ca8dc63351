// Every file operation of a whole session failed in turn. A first run
// counts the session's operations; then one run per operation number N
// fails that operation with EIO, one cuts it short, and one fails it with
// ENOSPC where the cut-short run showed a data or index write or where N
// syncs an output to the disk (a sync meets a full disk too). Each run
// must end in one of the ways a failure may end: the run-time error report
// with its code as the exit status, the command's own failure message, the
// "not found" or "cannot be read" line of an input that could not be
// opened, or (a transfer cut short that the program reads or writes on, a
// failure the sort engine may ignore) the very console and files of the run
// without a fault. And every run leaves the inputs byte for byte as they
// were, each earlier output either as it was or the whole new one (all as
// they were when the command ended early, or when a write of any of them
// met a full disk), no work, temporary or replacement file, nothing on
// standard error, and no hang.
//
// Every N is run, none sampled: the five sessions make under a thousand
// operations, and the runs are spread over as many worker processes as
// there are cores.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/console_text.h"
#include "tests/support/e2e_expect.h"
#include "tests/support/fault_sessions.h"
#include "tests/support/sort_console.h"

namespace test_support {
namespace {

constexpr int kRunSeconds = 120;  // a run that takes longer hangs

enum class Fault { eio, short_transfer, enospc };

const char* fault_name(Fault f) {
  switch (f) {
    case Fault::eio: return "EIO";
    case Fault::short_transfer: return "cut short";
    case Fault::enospc: return "ENOSPC";
  }
  return "?";
}

std::vector<EnvSetting> fault_settings(Fault fault, long n) {
  std::vector<EnvSetting> env = {{"ORVANE_FAULT_AT", std::to_string(n)}};
  if (fault == Fault::short_transfer) env.push_back({"ORVANE_FAULT_SHORT", "1"});
  if (fault == Fault::enospc) env.push_back({"ORVANE_FAULT_ERRNO", std::to_string(ENOSPC)});
  return env;
}

bool ends_with(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool begins_with(const std::string& text, const std::string& head) {
  return text.compare(0, head.size(), head) == 0;
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> folder_image(const std::string& folder) {
  std::map<std::string, std::string> image;
  for (const std::string& name : list_files(folder)) image[name] = read_file(folder, name);
  return image;
}

// The run without a fault: its console, the files it leaves, how many file
// operations it made and which of them synced an output.
struct CleanRun {
  RunResult result;
  std::map<std::string, std::string> files;
  long operations = 0;
  std::vector<long> syncs;
};

CleanRun clean_run(const FaultSession& session) {
  ScratchFolder count_folder, folder;
  const std::string count_path = count_folder.path + "/count";
  place_files(folder.path, session.inputs);
  place_files(folder.path, session.earlier);
  CleanRun clean;
  clean.result =
      run_program(folder.path, session.typed, {{"ORVANE_FAULT_COUNT", count_path}}, kRunSeconds);
  clean.files = folder_image(folder.path);
  std::ifstream count(count_path);
  count >> clean.operations;
  for (long n; count >> n;) clean.syncs.push_back(n);
  return clean;
}

// How one run with a fault ended.
enum class Ending { report, failure_message, not_found, unaffected, wrong };

struct Verdict {
  Ending ending = Ending::wrong;
  int code = 0;         // the report's code
  std::string problem;  // what was wrong, for the test's message
};

// The codes a report may carry. An operation that moves no bytes fails
// with EIO when it is to be cut short; a data or index write cut short is
// a full disk; the printer has codes of its own.
bool expected_code(int code, Fault fault) {
  if (code == 152 || code == 160) return fault != Fault::enospc;
  switch (fault) {
    case Fault::eio: return code == EIO;
    case Fault::short_transfer: return code == EIO || code == 101;
    case Fault::enospc: return code == 101;
  }
  return false;
}

// The console before the report is the console of the run without a fault
// up to that point (the report begins with a line end when the cursor is
// not at the start of a line).
bool runs_as_clean_until(const std::string& clean, std::string before) {
  if (begins_with(clean, before)) return true;
  if (!ends_with(before, "\r\n")) return false;
  before.resize(before.size() - 2);
  return begins_with(clean, before);
}

// An input that could not be opened: the console runs as without a fault
// up to a "not found" or "cannot be read" line; the lines typed after it
// then go to the menu.
bool opened_input_not_found(const std::string& clean, const std::string& console) {
  static const std::regex line("(Update )?File [^\r]*  (not found|cannot be read: [^\r]*)\r\n");
  std::smatch m;
  if (!std::regex_search(console, m, line)) return false;
  return begins_with(clean, m.prefix()) && ends_with(console, menu());
}

Verdict judge(const FaultSession& session, const CleanRun& clean, Fault fault, const RunResult& r,
              const std::string& folder) {
  const auto wrong = [](std::string what) { return Verdict{Ending::wrong, 0, std::move(what)}; };
  if (r.timed_out) return wrong("hung");
  if (r.signal != 0) return wrong("killed by signal " + std::to_string(r.signal));
  if (!only_sort_failure_reasons(r.console, r.errors))
    return wrong("wrote to standard error other than a failed sort's reason");
  for (const FileImage& input : session.inputs) {
    if (read_file(folder, input.name) != input.bytes) return wrong(input.name + " changed");
  }
  for (const std::string& name : list_files(folder)) {
    if (name == "SOWRK.$$$" || name == "AIRPORTS.TMP" || name.ends_with(".$$$"))
      return wrong(name + " left");
  }
  // Each output is replaced whole or not at all: the earlier file, or the
  // one of the run without a fault; a command that ends early keeps all.
  const auto earlier_kept = [&] {
    for (const FileImage& earlier : session.earlier)
      if (read_file(folder, earlier.name) != earlier.bytes) return false;
    return true;
  };
  for (const FileImage& earlier : session.earlier) {
    const std::string now = read_file(folder, earlier.name);
    if (now != earlier.bytes && now != clean.files.at(earlier.name))
      return wrong(earlier.name + " neither the earlier file nor the complete new one");
  }

  if (r.exit_status != 0) {
    static const std::regex report("Runtime error ([0-9]{3}) at [0-9A-F]{4}:[0-9A-F]{4}\\.\r\n$");
    std::smatch m;
    if (!std::regex_search(r.console, m, report)) return wrong("status without the report");
    const int code = std::stoi(m[1]);
    if (code != r.exit_status) return wrong("report and status differ");
    if (!expected_code(code, fault)) return wrong("unexpected code " + std::to_string(code));
    if (!runs_as_clean_until(clean.result.console, m.prefix()))
      return wrong("console before the report differs from the run without a fault");
    // A full disk meets a write or a sync, and each comes before the
    // outputs take their names: the outputs of a command belong together.
    if (code == 101 && !earlier_kept())
      return wrong("an output replaced though another could not be written");
    return {Ending::report, code, ""};
  }
  for (const std::string& message : session.failure_messages) {
    if (!ends_with(r.console, message + menu())) continue;
    if (!earlier_kept()) return wrong("an earlier output replaced by a command that failed");
    return {Ending::failure_message, 0, ""};
  }
  if (opened_input_not_found(clean.result.console, r.console)) {
    if (!earlier_kept()) return wrong("an earlier output replaced by a command that failed");
    return {Ending::not_found, 0, ""};
  }
  if (r.console == clean.result.console && folder_image(folder) == clean.files)
    return {Ending::unaffected, 0, ""};
  return wrong("status 0 without a failure message, or with other files");
}

// The status and the last bytes of a run, for a failure message.
std::string tail_of(const RunResult& r) {
  const std::size_t keep = 400;
  const std::string last =
      r.console.size() > keep ? r.console.substr(r.console.size() - keep) : r.console;
  return "status " + std::to_string(r.exit_status) + ", console ends: " + last +
         (r.errors.empty() ? "" : ", standard error: " + r.errors.substr(0, 2000));
}

// One planned run: the operation to fail and how.
struct Planned {
  long n;
  Fault fault;
};

Verdict run_planned(const FaultSession& session, const CleanRun& clean, const Planned& p) {
  try {
    ScratchFolder folder;
    place_files(folder.path, session.inputs);
    place_files(folder.path, session.earlier);
    const RunResult r =
        run_program(folder.path, session.typed, fault_settings(p.fault, p.n), kRunSeconds);
    Verdict v = judge(session, clean, p.fault, r, folder.path);
    if (v.ending == Ending::wrong) v.problem += "; " + tail_of(r);
    return v;
  } catch (const std::exception& e) {
    return {Ending::wrong, 0, std::string("harness: ") + e.what()};
  }
}

// Runs every planned run, spread over worker processes forked from this
// single-threaded test, each running the program one run at a time and
// writing its verdicts, one a line, to a file of its own. Gives back one
// verdict per run in plan order.
std::vector<Verdict> run_plan(const FaultSession& session, const CleanRun& clean,
                              const std::vector<Planned>& plan) {
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const unsigned workers = std::max(1u, std::min(cores, static_cast<unsigned>(plan.size())));
  ScratchFolder reports;
  std::vector<pid_t> children;
  for (unsigned w = 0; w < workers; ++w) {
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid > 0) {
      children.push_back(pid);
      continue;
    }
    std::ofstream out(reports.path + "/" + std::to_string(w));
    for (std::size_t i = w; i < plan.size(); i += workers) {
      const Verdict v = run_planned(session, clean, plan[i]);
      std::string problem = escaped(v.problem);
      std::replace(problem.begin(), problem.end(), '\n', ' ');
      out << i << ' ' << static_cast<int>(v.ending) << ' ' << v.code << ' ' << problem << '\n';
    }
    out.close();
    std::_Exit(0);
  }
  for (pid_t pid : children) waitpid(pid, nullptr, 0);
  std::vector<Verdict> verdicts(plan.size(), Verdict{Ending::wrong, 0, "no verdict"});
  for (unsigned w = 0; w < workers; ++w) {
    std::ifstream in(reports.path + "/" + std::to_string(w));
    std::size_t i;
    int ending, code;
    while (in >> i >> ending >> code) {
      std::string problem;
      std::getline(in, problem);
      if (i < verdicts.size()) verdicts[i] = {static_cast<Ending>(ending), code, problem};
    }
  }
  return verdicts;
}

class FaultSweepTest : public ::testing::TestWithParam<std::string> {};

TEST_P(FaultSweepTest, EveryFileOperationFailedOnce) {
  // The sessions are made only when a sweep runs, not for every test.
  const FaultSession session = session_titled(fault_sessions(), GetParam());
  const CleanRun clean = clean_run(session);
  ASSERT_EQ(clean.result.exit_status, 0) << describe(clean.result);
  ASSERT_TRUE(ends_with(clean.result.console, menu())) << describe(clean.result);
  ASSERT_GT(clean.operations, 0);
  // Each output is synced to the disk before it takes its name.
  EXPECT_EQ(clean.syncs.size(), session.earlier.size());

  std::vector<Planned> plan;
  for (long n = 1; n <= clean.operations; ++n) {
    plan.push_back({n, Fault::eio});
    plan.push_back({n, Fault::short_transfer});
  }
  std::vector<Verdict> verdicts = run_plan(session, clean, plan);
  // A write cut short that gave the full-disk report fails with ENOSPC too,
  // and so does each sync.
  std::vector<Planned> writes;
  for (std::size_t i = 0; i < plan.size(); ++i) {
    if (plan[i].fault == Fault::short_transfer && verdicts[i].code == 101)
      writes.push_back({plan[i].n, Fault::enospc});
  }
  for (long n : clean.syncs) writes.push_back({n, Fault::enospc});
  const std::vector<Verdict> write_verdicts = run_plan(session, clean, writes);
  plan.insert(plan.end(), writes.begin(), writes.end());
  verdicts.insert(verdicts.end(), write_verdicts.begin(), write_verdicts.end());

  std::map<Ending, long> endings;
  int shown = 0;
  for (std::size_t i = 0; i < plan.size(); ++i) {
    ++endings[verdicts[i].ending];
    if (verdicts[i].ending == Ending::wrong && shown++ < 10) {
      ADD_FAILURE() << session.title << ": operation " << plan[i].n << " "
                    << fault_name(plan[i].fault) << ": " << verdicts[i].problem;
    }
  }
  const long survived = static_cast<long>(plan.size()) - endings[Ending::wrong];
  std::printf(
      "fault sweep %s: %ld operations failed (EIO, cut short; %zu writes and syncs also ENOSPC), "
      "%ld of %zu runs survived: %ld reports, %ld failure messages, %ld not found, "
      "%ld as without the fault\n",
      session.title.c_str(), clean.operations, writes.size(), survived, plan.size(),
      endings[Ending::report], endings[Ending::failure_message], endings[Ending::not_found],
      endings[Ending::unaffected]);
}

// A run-time error while the sort holds its work file: a master whose last
// block is cut short stops the program after the items overflowed to disk.
TEST(WorkFileOnTheWayOut, RemovedWhenARuntimeErrorEndsTheProgram) {
  std::string master = data_file(sweep_master_records());
  master.resize(master.size() + 100, 'x');
  for (const char* typed : {"s\nNAV\ny\nFSL\nn\nq\n", "l\nNAV\ni\nn\nq\n"}) {
    SCOPED_TRACE(typed);
    ScratchFolder folder;
    place_files(folder.path, {{"NAV", master}});
    const RunResult result = run_program(folder.path, typed);
    EXPECT_EQ(result.exit_status, 100) << describe(result);
    EXPECT_TRUE(ends_with(result.console, ".\r\n")) << describe(result);
    EXPECT_FALSE(file_exists(folder.path, "SOWRK.$$$"));
    expect_files(folder.path, {{"NAV", master}});
  }
}

INSTANTIATE_TEST_SUITE_P(Sessions, FaultSweepTest, ::testing::Values("I", "E", "S", "L", "U"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace test_support
