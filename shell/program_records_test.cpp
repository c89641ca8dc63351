// The reset of the program's records, in the program's own process: after a
// run of every command each record of the list is at its initial value
// again, as the program starts, and the same answers typed again write the
// same console text and the same files as they did from the start.
#include "platform/program_records.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "platform/console.h"
#include "shell/menu.h"
#include "tests/support/navaid_fixtures.h"
#include "tests/support/run_program.h"

namespace {

using test_support::FileImage;
using test_support::make_record;

// Every command, each listing once to each target: I to the screen, S by
// F,S,L with the index, L to the printer, U with the index (its update
// adds, replaces and deletes), E by types and box, then Q.
constexpr char kAnswers[] =
    "I\nMASTER.DAT\nS\n"
    "S\nMASTER.DAT\nY\nFSL\nS\n"
    "L\nMASTER.DAT\nIF\nP\n"
    "U\nUPDATE.DAT\nMASTER.DAT\nY\nS\n"
    "E\nAIRPORTS.NEW\nN\nFL\nVD\n30\n40\n-120\n-80\nN\n"
    "Q\n";

std::vector<FileImage> inputs() {
  const std::vector<NavaidRecord> master = {
      make_record({.ident = "ABQ",
                   .types = "VD",
                   .frequency = 113.2,
                   .name = "ALBUQUERQUE,NM",
                   .lat_degrees = 35,
                   .lat_minutes = 2.6,
                   .lon_degrees = -106,
                   .lon_minutes = -48.9,
                   .elevation = 5740}),
      make_record({.ident = "AB",
                   .types = "N",
                   .frequency = 227,
                   .name = "PUTNY,GA",
                   .lat_degrees = 31,
                   .lat_minutes = 27.4,
                   .lon_degrees = -84,
                   .lon_minutes = -16.6}),
      make_record({.ident = "DFW",
                   .types = "A",
                   .name = "DALLAS,TX",
                   .lat_degrees = 32,
                   .lat_minutes = 53.8,
                   .lon_degrees = -97,
                   .lon_minutes = -2.2}),
      make_record({.ident = "ELP",
                   .types = "VT",
                   .frequency = 115.2,
                   .name = "EL PASO,TX",
                   .lat_degrees = 31,
                   .lat_minutes = 48.9,
                   .lon_degrees = -106,
                   .lon_minutes = -16.9}),
  };
  const std::vector<NavaidRecord> update = {
      make_record({.ident = "AB",
                   .types = "N",
                   .frequency = 365,
                   .name = "PUTNY,GA",
                   .lat_degrees = 31,
                   .lat_minutes = 27.4,
                   .lon_degrees = -84,
                   .lon_minutes = -16.6}),
      make_record({.ident = "DFW", .types = "A", .name = "*DELETE,TX"}),
      make_record({.ident = "OKC",
                   .types = "V",
                   .frequency = 115.0,
                   .name = "OKLAHOMA CITY,OK",
                   .lat_degrees = 35,
                   .lat_minutes = 21.5,
                   .lon_degrees = -97,
                   .lon_minutes = -36.5}),
  };
  return {{"MASTER.DAT", test_support::data_file(master)},
          {"UPDATE.DAT", test_support::data_file(update)}};
}

// What one session wrote: its console bytes and every file of its folder
// by name.
struct Session {
  std::string console;
  std::map<std::string, std::string> files;
};

// Runs the menu loop in this process in folder, the answers on standard
// input and standard output into a file, and gives both back after.
Session run_session(const std::string& folder) {
  const std::string answers = folder + ".answers";
  const std::string console = folder + ".console";
  test_support::write_file("/", answers, kAnswers);
  std::cout.flush();
  std::fflush(stdout);
  const int saved_in = ::dup(0);
  const int saved_out = ::dup(1);
  const int in = ::open(answers.c_str(), O_RDONLY);
  const int out = ::open(console.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ::dup2(in, 0);
  ::dup2(out, 1);
  ::close(in);
  ::close(out);
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  menu_loop();
  platform::console_flush();
  std::filesystem::current_path(before);
  ::dup2(saved_in, 0);
  ::dup2(saved_out, 1);
  ::close(saved_in);
  ::close(saved_out);
  Session session;
  session.console = test_support::read_file("/", console);
  for (const std::string& name : test_support::list_files(folder))
    session.files[name] = test_support::read_file(folder, name);
  std::filesystem::remove(answers);
  std::filesystem::remove(console);
  return session;
}

// The names of the records not at their initial value.
std::vector<std::string> records_changed() {
  std::vector<std::string> names;
  for (const platform::ProgramRecord* at = platform::program_records(); at != nullptr;
       at = at->next) {
    if (!at->initial(at->record)) names.push_back(at->name);
  }
  return names;
}

TEST(ProgramRecordsTest, AResetAfterEveryCommandIsAFreshStart) {
  ::unsetenv("ORVANE_PRINTER");  // the printer is LPT1 in the folder
  // No command has run in this process (or the last run was reset, as
  // this test leaves it): as the program starts.
  EXPECT_EQ(records_changed(), std::vector<std::string>{});
  test_support::ScratchFolder folder;
  test_support::place_files(folder.path, inputs());
  const Session first = run_session(folder.path);
  ASSERT_NE(first.console.find("    1 Records updated."), std::string::npos)
      << test_support::escaped(first.console);
  ASSERT_TRUE(test_support::file_exists(folder.path, "LPT1"));
  ASSERT_TRUE(test_support::file_exists(folder.path, "AIRPORTS.EXT"));
  EXPECT_NE(records_changed(), std::vector<std::string>{});

  platform::reset_program_records();
  EXPECT_EQ(records_changed(), std::vector<std::string>{});

  for (const std::string& name : test_support::list_files(folder.path))
    std::filesystem::remove(std::filesystem::path(folder.path) / name);
  test_support::place_files(folder.path, inputs());
  const Session again = run_session(folder.path);
  EXPECT_EQ(again.console, first.console) << test_support::escaped(again.console);
  EXPECT_EQ(again.files, first.files);
  platform::reset_program_records();
}

}  // namespace
