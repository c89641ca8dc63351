// Links planted under the names a command writes: its work and temporary
// files, the replacements it writes beside its outputs, and the outputs
// themselves, each a symbolic link to a file outside the folder in turn.
// Every one is removed or replaced, never written through: the run goes as
// without the link and the file it pointed to keeps its bytes. The printer
// is the one name written through a link (it may name a device): "LPT1"
// linked to /dev/full, which takes no byte, is run-time error 160.
#include <gtest/gtest.h>

#include <sys/stat.h>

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
  std::string session;  // the title of the fault session to run
  std::string name;     // the name planted as a link
};

bool is_link(const std::string& folder, const std::string& name) {
  struct stat st;
  return lstat((folder + "/" + name).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

TEST(PlantedLinkTest, NoNameACommandWritesIsWrittenThrough) {
  const PlantedLink rows[] = {
      {"I", "AIRINDEX.NEW.$$$"}, {"I", "AIRINDEX.NEW"},     {"E", "AIRPORTS.EXT.$$$"},
      {"E", "AIRPORTS.EXT"},     {"E", "AIRINDEX.NEW.$$$"}, {"S", "SOWRK.$$$"},
      {"S", "AIRPORTS.NEW.$$$"}, {"S", "AIRPORTS.NEW"},     {"S", "AIRINDEX.NEW.$$$"},
      {"L", "SOWRK.$$$"},        {"U", "SOWRK.$$$"},        {"U", "AIRPORTS.TMP"},
      {"U", "AIRPORTS.NEW.$$$"}, {"U", "AIRINDEX.NEW"},
  };
  const std::vector<FaultSession> sessions = fault_sessions();
  std::map<std::string, RunResult> clean;
  std::map<std::string, std::vector<std::string>> clean_files;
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
    }
    write_file(outside.path, "target", "planted");
    ScratchFolder folder;
    place_files(folder.path, session.inputs);
    make_symlink(folder.path, row.name, target);
    const RunResult result = run_program(folder.path, session.typed);
    EXPECT_EQ(result.exit_status, 0) << describe(result);
    EXPECT_EQ(result.console, clean[row.session].console);
    EXPECT_EQ(read_file(outside.path, "target"), "planted");
    EXPECT_FALSE(is_link(folder.path, row.name));
    EXPECT_EQ(list_files(folder.path), clean_files[row.session]);
    expect_files(folder.path, session.inputs);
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
