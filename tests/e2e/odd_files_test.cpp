// Files that are not what a command expects: an input that is a FIFO, a
// device or a folder is refused as not found, without blocking (a time
// limit catches a program that waits or reads without end); a printer that
// is one of the files the command writes is refused before anything is
// created; nor may the console's output be appended to an input. A file
// that is not whole blocks (a CSV named as the master) ends the program
// with error 100, and standard error says why.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>

#include <regex>
#include <string>
#include <vector>

#include "tests/support/console_text.h"
#include "tests/support/e2e_expect.h"
#include "tests/support/navaid_fixtures.h"
#include "tests/support/sort_console.h"

namespace test_support {
namespace {

constexpr int kPatience = 20;  // seconds; a refused input takes none

TEST(OddFilesTest, AnInputThatIsNoRegularFileIsNotFoundAtOnce) {
  const std::string master = data_file({make_record({.ident = "SEA", .name = "SEATTLE,WA"})});
  const struct {
    const char* typed;
    std::string refused;  // the line after the prompts
  } rows[] = {
      {"s\nFIFO\nn\nq\n", file_not_found("FIFO")},
      {"l\n/dev/zero\nq\n", file_not_found("/dev/zero")},
      {"i\nFIFO\nq\n", update_file_not_found("FIFO")},
      {"e\n/dev/zero\nq\n", update_file_not_found("/dev/zero")},
      {"i\nFOLDER\nq\n", update_file_not_found("FOLDER")},
      {"u\nFIFO\nNAV\nn\nq\n", file_not_found("FIFO")},
      {"u\n/dev/zero\nNAV\nn\nq\n", file_not_found("/dev/zero")},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.typed);
    ScratchFolder folder;
    write_file(folder.path, "NAV", master);
    ASSERT_EQ(mkfifo((folder.path + "/FIFO").c_str(), 0600), 0);
    ASSERT_EQ(mkdir((folder.path + "/FOLDER").c_str(), 0700), 0);
    const RunResult result = run_program(folder.path, row.typed, {}, kPatience);
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_status, 0) << describe(result);
    EXPECT_NE(result.console.find(row.refused + menu()), std::string::npos) << describe(result);
    expect_files(folder.path, {{"NAV", master}});
    expect_file_names(folder.path, {"FIFO", "FOLDER", "NAV"});
  }
}

// The printer may be none of the files a command writes: its outputs, the
// replacements beside them, the work file and the sorted update, whether
// ORVANE_PRINTER names one or LPT1 is a link to one. The command says so and
// changes nothing.
TEST(OddFilesTest, AFileOfNoWholeBlocksStopsWithError100NamingTheFile) {
  std::string csv = "ident,type,freq,name,lat,lon,var,var_dir,elev\n";
  while (csv.size() < 1000) csv += "SEA,V,116.8,\"SEATTLE,WA\",47.435,-122.31,16,E,350\n";
  csv.resize(1000);  // three whole blocks and 235 bytes
  const std::string master_prompt(kMasterPrompt), listing_prompt(kListingPrompt);
  const struct {
    const char* typed;
    std::string asked;  // the console before the report
  } rows[] = {
      {"l\nworld.csv\n\nn\nq\n", master_prompt + kFieldPrompt + listing_prompt},
      {"i\nworld.csv\nn\nq\n", master_prompt + listing_prompt},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.typed);
    ScratchFolder folder;
    write_file(folder.path, "world.csv", csv);
    const RunResult result = run_program(folder.path, row.typed);
    EXPECT_EQ(result.exit_status, 100) << describe(result);
    const std::string before = menu() + row.asked;
    ASSERT_TRUE(result.console.starts_with(before)) << describe(result);
    EXPECT_TRUE(
        std::regex_match(result.console.substr(before.size()),
                         std::regex("\r\nRuntime error 100 at [0-9A-F]{4}:[0-9A-F]{4}\\.\r\n")))
        << describe(result);
    EXPECT_EQ(result.errors,
              "orvane: world.csv: 1,000 bytes is not whole 255-byte blocks: not a data file; "
              "navtool load makes one\n");
    expect_files(folder.path, {{"world.csv", csv}});
  }
}

TEST(OddFilesTest, APrinterThatIsAFileTheCommandWritesIsRefused) {
  const std::string master = data_file({make_record({.ident = "SEA", .name = "SEATTLE,WA"}),
                                        make_record({.ident = "ABQ", .name = "ALBUQUERQUE,NM"})});
  const std::string update = data_file({make_record({.ident = "ORD", .name = "CHICAGO,IL"})});
  const std::string master_asked = std::string(kMasterPrompt);
  const std::string both_asked =
      std::string(kUpdatePrompt) + master_asked + std::string(kRebuildPrompt);
  const struct {
    const char* printer;  // ORVANE_PRINTER; nullptr: LPT1, a link to link_to
    const char* link_to;
    const char* typed;
    std::string asked;  // the prompts before the refusal
    const char* shown;  // the printer's name in the line
  } rows[] = {
      {"AIRPORTS.NEW.$$$", nullptr, "s\nAIRPORTS.NEW\nn\nq\n",
       master_asked + std::string(kRebuildPrompt), "AIRPORTS.NEW.$$$"},
      {"AIRPORTS.NEW", nullptr, "s\nNAV\nn\nq\n", master_asked + std::string(kRebuildPrompt),
       "AIRPORTS.NEW"},
      {"AIRINDEX.NEW.$$$", nullptr, "s\nNAV\ny\nq\n", master_asked + std::string(kRebuildPrompt),
       "AIRINDEX.NEW.$$$"},
      {"SOWRK.$$$", nullptr, "l\nNAV\nq\n", master_asked, "SOWRK.$$$"},
      {"AIRINDEX.NEW", nullptr, "i\nNAV\nq\n", master_asked, "AIRINDEX.NEW"},
      {"AIRPORTS.EXT", nullptr, "e\nNAV\nq\n", master_asked, "AIRPORTS.EXT"},
      {"./AIRINDEX.NEW", nullptr, "e\nNAV\ny\nq\n", master_asked + std::string(kRebuildPrompt),
       "./AIRINDEX.NEW"},
      {"AIRPORTS.TMP", nullptr, "u\nUPD\nNAV\nn\nq\n", both_asked, "AIRPORTS.TMP"},
      {nullptr, "AIRPORTS.NEW", "u\nUPD\nNAV\nn\nq\n", both_asked, "LPT1"},
      {nullptr, "AIRINDEX.NEW", "i\nNAV\nq\n", master_asked, "LPT1"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.typed) + " printing to " + row.shown);
    ScratchFolder folder;
    std::vector<FileImage> files = {{"NAV", master}, {"UPD", update}};
    if (std::string(row.typed).find("AIRPORTS.NEW\n") != std::string::npos)
      files.push_back({"AIRPORTS.NEW", master});
    place_files(folder.path, files);
    std::vector<std::string> names;
    for (const FileImage& f : files) names.push_back(f.name);
    std::vector<EnvSetting> env;
    if (row.printer != nullptr) {
      env.push_back({"ORVANE_PRINTER", row.printer});
    } else {
      make_symlink(folder.path, "LPT1", row.link_to);
      names.push_back("LPT1");
    }
    const RunResult result = run_program(folder.path, row.typed, env, kPatience);
    expect_run(
        result,
        menu() + row.asked +
            lines({std::string("Printer ") + row.shown + "  is a file this command writes"}) +
            menu(),
        0);
    expect_files(folder.path, files);
    expect_file_names(folder.path, names);
  }
}

// The console's output appended to a file the command would read (orvane
// >> NAV, NAV the master) would read back its own listing as records: the
// command says so and reads nothing. The menu's lines are appended still.
TEST(OddFilesTest, ConsoleOutputAppendedToAnInputIsRefused) {
  const std::string master = data_file({make_record({.ident = "SEA", .name = "SEATTLE,WA"})});
  const std::string master_asked(kMasterPrompt);
  const std::string both_asked =
      std::string(kUpdatePrompt) + master_asked + std::string(kRebuildPrompt);
  const struct {
    const char* typed;
    std::string asked;  // the prompts before the refusal
  } rows[] = {
      {"s\nNAV\nq\n", master_asked},         {"l\nNAV\nq\n", master_asked},
      {"i\nNAV\nq\n", master_asked},         {"e\nNAV\nq\n", master_asked},
      {"u\nNAV\nOTHER\nn\nq\n", both_asked}, {"u\nOTHER\nNAV\nn\nq\n", both_asked},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.typed);
    ScratchFolder folder;
    write_file(folder.path, "NAV", master);
    write_file(folder.path, "OTHER", master);
    write_file(folder.path, "typed", row.typed);
    const std::string command =
        "cd '" + folder.path + "' && '" + ORVANE_BINARY + "' <typed >>NAV 2>errors";
    const int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << raw;
    EXPECT_EQ(escaped(read_file(folder.path, "NAV")),
              escaped(master + menu() + row.asked +
                      lines({"Console output is an input of this command"}) + menu()));
    EXPECT_EQ(read_file(folder.path, "errors"), "");
    expect_file_names(folder.path, {"NAV", "OTHER", "errors", "typed"});
  }
}

}  // namespace
}  // namespace test_support
