// The check of a command's files on real files: names reach an input by a
// link or a hard link, a replaced output by its replacement too, a sort
// output may be its own sort input, a replaced output must lead to a
// regular file or none and to no other written file, and the printer is
// held to every file; only the first clash is told.
#include "commands/command_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/console_capture.h"
#include "tests/support/run_program.h"

namespace {

class CommandFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::write_file(folder.path, "MASTER", "records");
    test_support::write_file(folder.path, "OTHER", "");
    std::filesystem::create_symlink(path("MASTER"), path("SYMLINK"));
    std::filesystem::create_hard_link(path("MASTER"), path("LINKED"));
    std::filesystem::create_hard_link(path("MASTER"), path("BESIDE.$$$"));
    std::filesystem::create_symlink(path("OTHER"), path("TO_OTHER"));
    std::filesystem::create_symlink(path("GONE"), path("DANGLING"));
    std::filesystem::create_symlink("/dev/null", path("DEVICE"));
  }
  void TearDown() override { unsetenv("ORVANE_PRINTER"); }

  std::string path(const std::string& file) const { return folder.path + "/" + file; }
  const char* at(const std::string& file) { return kept.emplace_back(path(file)).c_str(); }

  test_support::ScratchFolder folder;
  std::deque<std::string> kept;
};

TEST_F(CommandFilesTest, EveryWrittenFileAndThePrinterAgainstTheInputs) {
  struct Written {
    FileRole role;
    const char* name;
  };
  const struct {
    const char* title;
    FileRole input_role;  // of MASTER
    std::vector<Written> written;
    const char* printer;  // ORVANE_PRINTER in the folder; nullptr: no printer in the table
    std::string line;     // the clash told, with "@" for the folder; empty: none
  } rows[] = {
      {"a link to the input",
       FileRole::kInput,
       {{FileRole::kReplacedOutput, "SYMLINK"}},
       nullptr,
       "File @/SYMLINK  is an input of this command"},
      {"a hard link to the input",
       FileRole::kInput,
       {{FileRole::kTemporary, "LINKED"}},
       nullptr,
       "File @/LINKED  is an input of this command"},
      {"another file and a missing one",
       FileRole::kInput,
       {{FileRole::kReplacedOutput, "OTHER"}, {FileRole::kWorkFile, "MISSING"}},
       nullptr,
       ""},
      {"the replacement beside a replaced output",
       FileRole::kInput,
       {{FileRole::kReplacedOutput, "BESIDE"}},
       nullptr,
       "File @/BESIDE.$$$  is an input of this command"},
      {"a temporary has no replacement",
       FileRole::kInput,
       {{FileRole::kTemporary, "BESIDE"}},
       nullptr,
       ""},
      {"a sort output may be its sort input",
       FileRole::kSortInput,
       {{FileRole::kSortOutput, "MASTER"}},
       nullptr,
       ""},
      {"but not the replacement beside it",
       FileRole::kSortInput,
       {{FileRole::kSortOutput, "BESIDE"}},
       nullptr,
       "File @/BESIDE.$$$  is an input of this command"},
      {"a replaced output may not be the sort input",
       FileRole::kSortInput,
       {{FileRole::kReplacedOutput, "MASTER"}},
       nullptr,
       "File @/MASTER  is an input of this command"},
      {"a sort output may not be any other input",
       FileRole::kInput,
       {{FileRole::kSortOutput, "MASTER"}},
       nullptr,
       "File @/MASTER  is an input of this command"},
      {"the printer is the input",
       FileRole::kInput,
       {{FileRole::kReplacedOutput, "OTHER"}},
       "LINKED",
       "File @/LINKED  is an input of this command"},
      {"the printer is a written file not there yet",
       FileRole::kInput,
       {{FileRole::kWorkFile, "NEW"}},
       "NEW",
       "Printer @/NEW  is a file this command writes"},
      {"the printer is the replacement beside an output",
       FileRole::kInput,
       {{FileRole::kReplacedOutput, "NEW"}},
       "NEW.$$$",
       "Printer @/NEW.$$$  is a file this command writes"},
      {"the printer beside a temporary",
       FileRole::kInput,
       {{FileRole::kTemporary, "NEW"}},
       "NEW.$$$",
       ""},
      {"a replaced output that leads to nothing",
       FileRole::kInput,
       {{FileRole::kReplacedOutput, "DANGLING"}},
       nullptr,
       "File @/DANGLING  is a link to no file"},
      {"a replaced output that leads to a device",
       FileRole::kInput,
       {{FileRole::kReplacedOutput, "DEVICE"}},
       nullptr,
       "File @/DEVICE  is not a regular file"},
      {"two replaced outputs, one a link to the other",
       FileRole::kInput,
       {{FileRole::kReplacedOutput, "OTHER"}, {FileRole::kReplacedOutput, "TO_OTHER"}},
       nullptr,
       "File @/TO_OTHER  is written twice by this command"},
      {"a replaced output over the work file",
       FileRole::kInput,
       {{FileRole::kWorkFile, "OTHER"}, {FileRole::kReplacedOutput, "TO_OTHER"}},
       nullptr,
       "File @/TO_OTHER  is written twice by this command"},
      {"the written files before the printer, and only the first clash",
       FileRole::kInput,
       {{FileRole::kReplacedOutput, "OTHER"},
        {FileRole::kTemporary, "LINKED"},
        {FileRole::kReplacedOutput, "SYMLINK"}},
       "MASTER",
       "File @/LINKED  is an input of this command"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.title);
    CommandFiles files;
    add_input(files, row.input_role, platform::file_identity(at("MASTER")));
    for (const Written& w : row.written) add_output(files, w.role, at(w.name));
    if (row.printer != nullptr) {
      setenv("ORVANE_PRINTER", at(row.printer), 1);
      add_printer(files);
    }
    auto capture = test_support::begin_console_capture();
    const bool clash = files_clash(files);
    const std::string console = test_support::end_console_capture(capture);
    EXPECT_EQ(clash, !row.line.empty());
    std::string line = row.line;
    if (const std::size_t at_folder = line.find('@'); at_folder != std::string::npos)
      line.replace(at_folder, 1, folder.path);
    EXPECT_EQ(console, line.empty() ? "" : line + "\r\n");
    unsetenv("ORVANE_PRINTER");
  }
}

TEST_F(CommandFilesTest, AnInputThatIsNoFileMeetsNoWrittenFile) {
  CommandFiles files;
  add_input(files, FileRole::kInput,
            platform::FileIdentity{});  // the empty stream, a missing master
  add_output(files, FileRole::kReplacedOutput, at("MASTER"));
  add_output(files, FileRole::kWorkFile, at("MISSING"));
  add_printer(files);  // LPT1, not there
  auto capture = test_support::begin_console_capture();
  EXPECT_FALSE(files_clash(files));
  EXPECT_EQ(test_support::end_console_capture(capture), "");
}

}  // namespace
