// Links planted under the names a command writes: its work and temporary
// files, the replacements it writes beside its outputs, and the outputs
// themselves, each a symbolic link to a file outside the folder in turn.
// A file the command creates new is never written through: the link is
// removed, the run goes as without it and the file it pointed to keeps its
// bytes. An output's link is followed: the file it leads to is replaced
// (written beside it, renamed over it) and the link stays a link; one that
// leads to a FIFO, a device or the console, or to nothing, is refused, as
// two outputs that are one file are. The printer is written through a
// link as it is (it may name a device): "LPT1" linked to /dev/full, which
// takes no byte, is run-time error 160.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/console_text.h"
#include "tests/support/e2e_expect.h"
#include "tests/support/fault_sessions.h"

namespace test_support {
namespace {

struct PlantedLink {
  std::string session;    // the title of the fault session to run
  std::string name;       // the name planted as a link
  bool followed = false;  // an output's name: the target is replaced, the link kept
};

bool is_link(const std::string& folder, const std::string& name) {
  struct stat st;
  return lstat((folder + "/" + name).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

TEST(PlantedLinkTest, NoNameACommandWritesIsWrittenThrough) {
  const PlantedLink rows[] = {
      {"I", "AIRINDEX.NEW.$$$"},   {"I", "AIRINDEX.NEW", true}, {"E", "AIRPORTS.EXT.$$$"},
      {"E", "AIRPORTS.EXT", true}, {"E", "AIRINDEX.NEW.$$$"},   {"S", "SOWRK.$$$"},
      {"S", "AIRPORTS.NEW.$$$"},   {"S", "AIRPORTS.NEW", true}, {"S", "AIRINDEX.NEW.$$$"},
      {"L", "SOWRK.$$$"},          {"U", "SOWRK.$$$"},          {"U", "AIRPORTS.TMP"},
      {"U", "AIRPORTS.NEW.$$$"},   {"U", "AIRINDEX.NEW", true},
  };
  const std::vector<FaultSession> sessions = fault_sessions();
  std::map<std::string, RunResult> clean;
  std::map<std::string, std::vector<std::string>> clean_files;
  std::map<std::string, std::map<std::string, std::string>> clean_bytes;
  ScratchFolder outside;
  const std::string target = outside.path + "/target";
  for (const PlantedLink& row : rows) {
    SCOPED_TRACE(row.session + " with " + row.name + " a link");
    const FaultSession& session = session_titled(sessions, row.session);
    if (!clean.contains(row.session)) {
      ScratchFolder folder;
      place_files(folder.path, session.inputs);
      clean[row.session] = run_program(folder.path, session.typed);
      clean_files[row.session] = list_files(folder.path);
      for (const std::string& name : clean_files[row.session])
        clean_bytes[row.session][name] = read_file(folder.path, name);
    }
    write_file(outside.path, "target", "planted");
    ScratchFolder folder;
    place_files(folder.path, session.inputs);
    make_symlink(folder.path, row.name, target);
    const RunResult result = run_program(folder.path, session.typed);
    EXPECT_EQ(result.exit_status, 0) << describe(result);
    EXPECT_EQ(result.console, clean[row.session].console);
    EXPECT_EQ(read_file(outside.path, "target"),
              row.followed ? clean_bytes[row.session][row.name] : "planted");
    EXPECT_EQ(is_link(folder.path, row.name), row.followed);
    EXPECT_EQ(list_files(folder.path), clean_files[row.session]);
    EXPECT_EQ(list_files(outside.path), std::vector<std::string>{"target"});
    expect_files(folder.path, session.inputs);
  }
}

// An output that is a FIFO, or an output's link to what may not be
// replaced, or two outputs that are one file: the command says so before
// it creates anything, and changes nothing.
TEST(PlantedLinkTest, AnOutputWhereNoFileCanBeReplacedIsRefused) {
  const std::vector<FaultSession> sessions = fault_sessions();
  const struct {
    std::string session;
    std::string name;    // planted as a link
    std::string target;  // where it leads; "": the name is a FIFO itself
    std::string line;    // the command's refusal
  } rows[] = {
      {"I", "AIRINDEX.NEW", "", "File AIRINDEX.NEW  is not a regular file"},
      {"E", "AIRPORTS.EXT", "", "File AIRPORTS.EXT  is not a regular file"},
      {"S", "AIRPORTS.NEW", "", "File AIRPORTS.NEW  is not a regular file"},
      {"I", "AIRINDEX.NEW", "FIFO", "File AIRINDEX.NEW  is not a regular file"},
      {"E", "AIRPORTS.EXT", "/dev/null", "File AIRPORTS.EXT  is not a regular file"},
      {"E", "AIRINDEX.NEW", "/dev/stdout", "File AIRINDEX.NEW  is not a regular file"},
      {"S", "AIRPORTS.NEW", "gone/AIRPORTS.NEW", "File AIRPORTS.NEW  is a link to no file"},
      {"S", "AIRINDEX.NEW", "AIRPORTS.NEW", "File AIRINDEX.NEW  is written twice by this command"},
      {"U", "AIRPORTS.NEW", "AIRPORTS.TMP", "File AIRPORTS.NEW  is written twice by this command"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.session + " with " + row.name + " -> " +
                 (row.target.empty() ? "a FIFO" : row.target));
    const FaultSession& session = session_titled(sessions, row.session);
    ScratchFolder folder;
    place_files(folder.path, session.inputs);
    place_files(folder.path, session.earlier);
    ASSERT_EQ(mkfifo((folder.path + "/FIFO").c_str(), 0600), 0);
    write_file(folder.path, "AIRPORTS.TMP", "stale");
    std::remove((folder.path + "/" + row.name).c_str());
    if (row.target.empty())
      ASSERT_EQ(mkfifo((folder.path + "/" + row.name).c_str(), 0600), 0);
    else
      make_symlink(folder.path, row.name, row.target);
    const std::vector<std::string> names = list_files(folder.path);
    const RunResult result = run_program(folder.path, session.typed);
    EXPECT_EQ(result.exit_status, 0) << describe(result);
    EXPECT_NE(result.console.find(row.line + "\r\n" + menu()), std::string::npos)
        << describe(result);
    EXPECT_EQ(list_files(folder.path), names);
    expect_files(folder.path, session.inputs);
    EXPECT_EQ(is_link(folder.path, row.name), !row.target.empty());
    for (const FileImage& earlier : session.earlier)
      if (earlier.name != row.name) expect_files(folder.path, {earlier});
  }
}

TEST(PlantedLinkTest, APrinterOnAFullDeviceIsError160) {
  const std::vector<FaultSession> sessions = fault_sessions();
  for (const char* title : {"I", "L"}) {
    SCOPED_TRACE(title);
    const FaultSession& session = session_titled(sessions, title);
    ScratchFolder folder;
    place_files(folder.path, session.inputs);
    make_symlink(folder.path, "LPT1", "/dev/full");
    const RunResult result = run_program(folder.path, session.typed);
    EXPECT_EQ(result.exit_status, 160) << describe(result);
    const std::regex report("\nRuntime error 160 at [0-9A-F]{4}:[0-9A-F]{4}\\.\r\n$");
    EXPECT_TRUE(std::regex_search(result.console, report)) << describe(result);
    expect_files(folder.path, session.inputs);
    EXPECT_FALSE(file_exists(folder.path, "SOWRK.$$$"));
  }
}

}  // namespace
}  // namespace test_support
