// The program's options: --help and --version, a wrong option, and -e
// (--stop-on-error), which ends a scripted run at the first command that
// does not complete.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/console_text.h"
#include "tests/support/e2e_expect.h"
#include "tests/support/navaid_fixtures.h"
#include "tests/support/sort_console.h"

namespace test_support {
namespace {

// Options that end the program before the menu: nothing on the console's
// side, the text or the complaint on the stream it belongs to.
TEST(OptionsTest, HelpVersionAndWrongOptions) {
  const struct {
    std::vector<std::string> options;
    int status;
    std::vector<std::string> in_output;  // each stands in standard output
    std::string output_pattern;          // standard output matches it whole; empty: not checked
    std::vector<std::string> in_errors;  // each stands in standard error; none: it is empty
  } rows[] = {
      {{"--help"},
       0,
       {"Usage: orvane", "--stop-on-error", "ORVANE_PRINTER", "NO_COLOR", "TERM", "AIRPORTS.NEW",
        "AIRINDEX.NEW", "AIRPORTS.EXT", "LPT1", "Exit status"},
       "",
       {}},
      {{"-e", "-h"}, 0, {"Usage: orvane"}, "", {}},
      {{"--version"}, 0, {}, "orvane [0-9]+\\.[0-9]+\\.[0-9]+\n", {}},
      {{"--frobnicate"}, 2, {}, "", {"--frobnicate", "orvane --help"}},
      {{"-e", "-x"}, 2, {}, "", {"-x", "orvane --help"}},
      {{"MASTER.DAT"}, 2, {}, "", {"MASTER.DAT", "orvane --help"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.options.back());
    ScratchFolder folder;
    const RunResult result = run_program_with_options(folder.path, row.options, "i\nM\nn\nq\n");
    EXPECT_EQ(result.exit_status, row.status) << describe(result);
    EXPECT_FALSE(contains(result.console, kSelectionPrompt)) << describe(result);
    for (const std::string& part : row.in_output)
      EXPECT_TRUE(contains(result.console, part)) << part;
    if (!row.output_pattern.empty()) {
      EXPECT_TRUE(std::regex_match(result.console, std::regex(row.output_pattern)))
          << describe(result);
    }
    if (row.status != 0) {
      EXPECT_EQ(result.console, "");
    }
    for (const std::string& part : row.in_errors)
      EXPECT_TRUE(contains(result.errors, part)) << part;
    if (row.in_errors.empty()) {
      EXPECT_EQ(result.errors, "");
    }
    EXPECT_EQ(list_files(folder.path), std::vector<std::string>{});
  }
}

// The folder's lock as another run holds it, for as long as the variable.
struct HeldFolder {
  int fd = -1;
  explicit HeldFolder(const std::string& folder) {
    fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    EXPECT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0) << std::strerror(errno);
  }
  ~HeldFolder() { close(fd); }
};

// Each kind of command that does not complete ends a run with -e after its
// own lines and the stop line, status 1: the answers after it (an I that
// would write AIRINDEX.NEW) are never read. A bound asked again, and a
// command that completes, go on as without -e.
TEST(OptionsTest, StopOnErrorEndsAtTheFirstCommandThatDoesNotComplete) {
  const std::string rest = "i\nM\nn\nq\n";  // would list M and write AIRINDEX.NEW
  const auto stopped = [](const char* command) {
    return lines({"Stopped: " + std::string(command) + " did not complete"});
  };
  const std::string master_prompt(kMasterPrompt);
  const std::string index_dialogue =
      master_prompt + std::string(kListingPrompt) + records_read_line(0);
  const std::string extract_fields = lines({
      "Enter Field Names to Extract F = Facility code",
      "                             S = State code",
      "                             L = Latitude/Longitude",
      "                             I = Waypoint Id",
  });
  const struct {
    const char* title;
    std::vector<EnvSetting> env;
    bool folder_held;
    std::string typed;
    std::string console;
    std::vector<std::string> names;  // the whole folder at the end, beside the fixture's files
    int status;
    std::string errors = "";  // standard error
  } rows[] = {
      {"a master not found",
       {},
       false,
       "i\nNOPE\n" + rest,
       menu() + master_prompt + update_file_not_found("NOPE") + stopped("I (Build index)"),
       {},
       1},
      {"a master that cannot be read",
       {},
       false,
       "i\nLOOP\n" + rest,
       menu() + master_prompt +
           lines({"Update File LOOP  cannot be read: " + std::string(std::strerror(ELOOP))}) +
           stopped("I (Build index)"),
       {},
       1},
      {"an output refused as the input",
       {},
       false,
       "e\nAIRPORTS.EXT\n" + rest,
       menu() + master_prompt + clash_line("AIRPORTS.EXT") + stopped("E (Extract)"),
       {},
       1},
      {"a printer refused",
       {{"ORVANE_PRINTER", "AIRINDEX.NEW"}},
       false,
       "i\nM\n" + rest,
       menu() + master_prompt + lines({"Printer AIRINDEX.NEW  is a file this command writes"}) +
           stopped("I (Build index)"),
       {},
       1},
      {"the folder in use",
       {},
       true,
       "s\nM\nn\n\nn\n" + rest,
       menu() + lines({"Files in this folder are in use by another run"}) + stopped("S (Sort)"),
       {},
       1},
      {"a sort that fails",
       {{"ORVANE_FREE_UNITS", "158"}},
       false,
       "l\nM\n\nn\n" + rest,
       menu() + master_prompt + kFieldPrompt + std::string(kListingPrompt) +
           lines({"Sort for M failed."}) + stopped("L (List)"),
       {},
       1,
       "orvane: L: M: too little memory for one page of the sort\n"},
      {"an update whose sort fails",
       {{"ORVANE_FREE_UNITS", "158"}},
       false,
       "u\nM\nM\nn\nn\n" + rest,
       menu() + std::string(kUpdatePrompt) + master_prompt + std::string(kRebuildPrompt) +
           std::string(kListingPrompt) +
           lines({"Sort of Update File Failed", "", "Sort Error: Insufficient Memory"}) +
           stopped("U (Update)"),
       {},
       1,
       "orvane: U: M: too little memory for one page of the sort\n"},
      {"a bound asked again is no failure",
       {},
       false,
       "e\nM\nn\nL\n45.5\n30\n37\n-104\n-94\nn\n" + rest,
       menu() + master_prompt + std::string(kRebuildPrompt) + extract_fields +
           lines({"Enter Lower Latitude:(dd)", "Whole degrees only, e.g. 32 or -97",
                  "Enter Lower Latitude:(dd)", "Enter Upper Latitude:(dd)",
                  "Enter Lower Longitude:(ddd)", "Enter Upper Longitude:(ddd)",
                  "lat: 30-37 lon: -104--94"}) +
           std::string(kListingPrompt) + records_read_line(0) + lines({"0 records Extracted"}) +
           menu() + index_dialogue + menu(),
       {"AIRINDEX.NEW"},
       0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.title);
    ScratchFolder folder;
    write_file(folder.path, "M", "");
    write_file(folder.path, "AIRPORTS.EXT", "");
    make_symlink(folder.path, "LOOP", "LOOP");
    RunResult result;
    if (row.folder_held) {
      HeldFolder held(folder.path);
      result = run_program_with_options(folder.path, {"-e"}, row.typed, row.env);
    } else {
      result = run_program_with_options(folder.path, {"-e"}, row.typed, row.env);
    }
    expect_run(result, row.console, row.status, row.errors);
    std::vector<std::string> names = row.names;
    names.insert(names.end(), {"M", "LOOP", "AIRPORTS.EXT"});
    expect_file_names(folder.path, names);
  }
}

// The script of U then S of the README: with every command completing,
// --stop-on-error changes nothing and the run ends with 0.
TEST(OptionsTest, StopOnErrorWithEveryCommandCompleting) {
  const NavaidRecord kBbb = make_record({.ident = "BBB", .types = "V", .name = "BRAVO,TX"});
  const NavaidRecord kAaa = make_record({.ident = "AAA", .types = "N", .name = "ALPHA,CA"});
  const NavaidRecord kCcc = make_record({.ident = "CCC", .types = "A", .name = "CHARLIE,AZ"});
  const std::string typed = "u\nUPD\nNAV\nn\nn\ns\nAIRPORTS.NEW\nn\nFI\nn\nq\n";
  ScratchFolder with, without;
  for (const std::string& folder : {with.path, without.path}) {
    write_file(folder, "NAV", data_file({kBbb, kAaa}));
    write_file(folder, "UPD", data_file({kCcc}));
  }
  const RunResult stopping = run_program_with_options(with.path, {"--stop-on-error"}, typed);
  const RunResult plain = run_program(without.path, typed);
  expect_run(stopping, plain.console, 0);
  EXPECT_TRUE(stopping.console.ends_with(count_line(3, " records Written.") + menu()))
      << describe(stopping);
  expect_files(with.path, {{"AIRPORTS.NEW", written_data_file({kCcc, kAaa, kBbb})}});
  expect_file_names(with.path, {"AIRPORTS.NEW", "NAV", "UPD"});
}

}  // namespace
}  // namespace test_support
