// The I command end to end: the listing on screen, printer or nowhere, the
// index file it writes, and how it meets missing, empty and clashing files
// and a full disk.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/support/console_text.h"
#include "tests/support/e2e_expect.h"
#include "tests/support/navaid_fixtures.h"

namespace test_support {
namespace {

const NavaidRecord kAlpha = make_record({.ident = "ABC",
                                         .types = "V",
                                         .frequency = 108.0,
                                         .name = "ALPHA,CA",
                                         .lat_degrees = 33,
                                         .lat_minutes = 12.25,
                                         .lon_degrees = -118,
                                         .lon_minutes = 1.0,
                                         .variation = -1.5,
                                         .variation_dir = 'E',
                                         .elevation = 125});
const NavaidRecord kBravo = make_record({.ident = "BRAVO",
                                         .types = "VT",
                                         .frequency = 12.25,
                                         .name = "BRAVO FIELD,TX",
                                         .lat_degrees = -1,
                                         .lat_minutes = 0,
                                         .lon_degrees = 45,
                                         .lon_minutes = 12.25,
                                         .variation = 1.0,
                                         .variation_dir = 'W',
                                         .elevation = -12});

// Status blank: six spaces and the separating space. 12.25 shows as 12.3
// and -1.5 with no decimals as -2 (half away from zero); -118 takes four
// columns and shifts the rest right.
const std::string kAlphaScreen =
    "       ABC   V       ALPHA,CA               125 108.0  33:12.3 -118: 1.0  -2 E";
const std::string kBravoScreen =
    "       BRAVO VT      BRAVO FIELD,TX         -12  12.3  -1: 0.0  45:12.3   1 W";
const std::string kAlphaPrinter =
    "       ABC    V   ALPHA,CA                  125 108.0  33:12.3 -118: 1.0  -2 E";
const std::string kBravoPrinter =
    "       BRAVO  VT  BRAVO FIELD,TX            -12  12.3  -1: 0.0  45:12.3   1 W";

const std::string kZeroIndexBlock(255, '\0');

std::string prompts() { return std::string(kMasterPrompt) + std::string(kListingPrompt); }

// The run ended with the run-time error report of code right after the
// first I command's console (two records read) and nothing else.
void expect_report_after_one_run(const RunResult& result, int code) {
  EXPECT_EQ(result.exit_status, code) << describe(result);
  const std::string before = menu() + prompts() + records_read_line(2);
  ASSERT_TRUE(result.console.starts_with(before)) << describe(result);
  EXPECT_TRUE(std::regex_match(
      result.console.substr(before.size()),
      std::regex("Runtime error " + std::to_string(code) + " at [0-9A-F]{4}:[0-9A-F]{4}\\.\r\n")))
      << describe(result);
}

TEST(IndexCommandTest, ListsOnTheChosenTargetAndIndexesEveryRecord) {
  const std::string nav = data_file({kAlpha, kBravo});
  const std::string index = index_file({kAlpha, kBravo});
  const std::string screen_run =
      menu() + prompts() + lines({kAlphaScreen, kBravoScreen}) + records_read_line(2) + menu();
  const std::string printout = printer_page_header() + lines({kAlphaPrinter, kBravoPrinter});
  const E2eCase rows[] = {
      {"N lists nothing",
       {{"NAV", nav}},
       "i\nNAV\nn\nq\n",
       menu() + prompts() + records_read_line(2) + menu(),
       {{"NAV", nav}, {"AIRINDEX.NEW", index}},
       {"AIRINDEX.NEW", "NAV"},
       0},
      {"S lists on the screen",
       {{"NAV", nav}},
       "i\nNAV\nS\nq\n",
       screen_run,
       {{"NAV", nav}, {"AIRINDEX.NEW", index}},
       {"AIRINDEX.NEW", "NAV"},
       0},
      {"X lists on the screen",
       {{"NAV", nav}},
       "i\nNAV\nx\nq\n",
       screen_run,
       {{"NAV", nav}, {"AIRINDEX.NEW", index}},
       {"AIRINDEX.NEW", "NAV"},
       0},
      {"an empty line lists on the screen",
       {{"NAV", nav}},
       "i\nNAV\n\nq\n",
       screen_run,
       {{"NAV", nav}, {"AIRINDEX.NEW", index}},
       {"AIRINDEX.NEW", "NAV"},
       0},
      {"P prints with a form feed and the page header",
       {{"NAV", nav}},
       "i\nNAV\np\nq\n",
       menu() + prompts() + records_read_line(2) + menu(),
       {{"NAV", nav}, {"AIRINDEX.NEW", index}, {"LPT1", printout}},
       {"AIRINDEX.NEW", "LPT1", "NAV"},
       0},
      {"every printed listing starts a page; the printer file is appended to",
       {{"NAV", nav}, {"LPT1", "earlier\r\n"}},
       "i\nNAV\np\ni\nNAV\np\nq\n",
       menu() + prompts() + records_read_line(2) + menu() + prompts() + records_read_line(2) +
           menu(),
       {{"NAV", nav}, {"AIRINDEX.NEW", index}, {"LPT1", "earlier\r\n" + printout + printout}},
       {"AIRINDEX.NEW", "LPT1", "NAV"},
       0},
  };
  for (const E2eCase& row : rows) run_case(row);
}

TEST(IndexCommandTest, SkipsEmptyAnd0x14SlotsButNotSpaceLedOnes) {
  NavaidRecord marked = kBravo;  // a slot beginning with 0x14 is passed over
  marked.bytes[0] = 0x14;
  const NavaidRecord space_led = make_record({.ident = " SP", .types = "N", .name = "SPACE LED"});
  const std::vector<NavaidRecord> slots(5, empty_slot());
  std::vector<NavaidRecord> master = slots;  // a whole block of empty slots first
  master.insert(master.end(), {kAlpha, marked, space_led});
  run_case(
      {"skip rules",
       {{"NAV", data_file(master)}},
       "i\nNAV\ns\nq\n",
       menu() + prompts() +
           lines(
               {kAlphaScreen,
                "        SP   N       SPACE LED                0   0.0   0: 0.0   0: 0.0   0 E"}) +
           records_read_line(2) + menu(),
       {{"AIRINDEX.NEW", index_file({kAlpha, space_led})}},
       {"AIRINDEX.NEW", "NAV"},
       0});
}

TEST(IndexCommandTest, PrinterPagesHoldFiftySevenRecords) {
  std::vector<NavaidRecord> master;
  std::string printout;
  for (int i = 1; i <= 58; ++i) {
    const std::string ident = "P" + std::string(i < 10 ? "000" : "00") + std::to_string(i);
    master.push_back(make_record({.ident = ident, .types = "N", .name = "PAGE"}));
    if (i == 1 || i == 58) printout += printer_page_header();
    printout += lines(
        {"       " + ident + "  N   PAGE                        0   0.0   0: 0.0   0: 0.0   0 E"});
  }
  run_case({"58 records",
            {{"NAV", data_file(master)}},
            "i\nNAV\nP\nq\n",
            menu() + prompts() + records_read_line(58) + menu(),
            {{"AIRINDEX.NEW", index_file(master)}, {"LPT1", printout}},
            {"AIRINDEX.NEW", "LPT1", "NAV"},
            0});
}

// The printer is closed at the end of every command that printed, so a
// print command sees the end of its input there: the job's last line below
// is written only once its cat has ended.
TEST(IndexCommandTest, EachCommandThatPrintsIsOnePrintJob) {
  const std::string nav = data_file({kAlpha, kBravo});
  const std::string printout = printer_page_header() + lines({kAlphaPrinter, kBravoPrinter});
  ScratchFolder folder;
  write_file(folder.path, "NAV", nav);
  write_file(folder.path, "JOBS", "earlier\n");
  // The second I lists nowhere: it prints nothing, so it makes no job.
  const RunResult result =
      run_program(folder.path, "i\nNAV\np\ni\nNAV\nn\ni\nNAV\np\nq\n",
                  {{"ORVANE_PRINTER", "|cat >> JOBS; echo end of job >> JOBS"}});
  const std::string one_run = prompts() + records_read_line(2) + menu();
  expect_run(result, menu() + one_run + one_run + one_run, 0);
  expect_files(folder.path,
               {{"JOBS", "earlier\n" + printout + "end of job\n" + printout + "end of job\n"}});
}

// Every prompt is shown before its answer is taken, the answers typed ahead
// too: a print command writing where the console writes shows the printout
// after the prompts that led to it, and before the count written after it.
TEST(IndexCommandTest, APrintoutOnTheConsoleComesAfterThePromptsBeforeIt) {
  ScratchFolder folder;
  write_file(folder.path, "NAV", data_file({kAlpha, kBravo}));
  const RunResult result = run_program(folder.path, "i\nNAV\np\nq\n", {{"ORVANE_PRINTER", "|cat"}});
  expect_run(result,
             menu() + prompts() + printer_page_header() + lines({kAlphaPrinter, kBravoPrinter}) +
                 records_read_line(2) + menu(),
             0);
}

// A print command that ends non-zero has not printed its job: run-time
// error 160 at the end of the command that printed, not at Q.
TEST(IndexCommandTest, AFailingPrintJobEndsTheProgramAtTheEndOfItsCommand) {
  const std::string nav = data_file({kAlpha, kBravo});
  ScratchFolder folder;
  write_file(folder.path, "NAV", nav);
  const RunResult result = run_program(folder.path, "i\nNAV\np\ni\nNAV\nn\nq\n",
                                       {{"ORVANE_PRINTER", "|cat > /dev/null; exit 3"}});
  expect_report_after_one_run(result, 160);
  expect_files(folder.path, {{"NAV", nav}, {"AIRINDEX.NEW", index_file({kAlpha, kBravo})}});
}

TEST(IndexCommandTest, MissingEmptyAndClashingMasterFiles) {
  const std::string nav = data_file({kAlpha});
  const std::string clash = lines({"File AIRINDEX.NEW  is an input of this command"});
  const E2eCase rows[] = {
      {"a missing master creates no index and asks nothing more",
       {{"AIRINDEX.NEW", "old"}},
       "i\nNOPE\nq\n",
       menu() + std::string(kMasterPrompt) + update_file_not_found("NOPE") + menu(),
       {{"AIRINDEX.NEW", "old"}},
       {"AIRINDEX.NEW"},
       0},
      {"an empty name reads as an empty file",
       {},
       "i\n\nn\nq\n",
       menu() + prompts() + records_read_line(0) + menu(),
       {{"AIRINDEX.NEW", kZeroIndexBlock}},
       {"AIRINDEX.NEW"},
       0},
      {"an empty file gives one zero index block",
       {{"EMPTY", ""}},
       "i\nEMPTY\nn\nq\n",
       menu() + prompts() + records_read_line(0) + menu(),
       {{"EMPTY", ""}, {"AIRINDEX.NEW", kZeroIndexBlock}},
       {"AIRINDEX.NEW", "EMPTY"},
       0},
      {"the index file as master is refused before the listing prompt",
       {{"AIRINDEX.NEW", nav}},
       "i\nAIRINDEX.NEW\nq\n",
       menu() + std::string(kMasterPrompt) + clash + menu(),
       {{"AIRINDEX.NEW", nav}},
       {"AIRINDEX.NEW"},
       0},
      {"the same file under another spelling is refused too",
       {{"AIRINDEX.NEW", nav}},
       "i\n./AIRINDEX.NEW\nq\n",
       menu() + std::string(kMasterPrompt) + clash + menu(),
       {{"AIRINDEX.NEW", nav}},
       {"AIRINDEX.NEW"},
       0},
      // Listed to the printer, it would grow as fast as it is read.
      {"the printer file as master is refused before the listing prompt",
       {{"LPT1", nav}},
       "i\nLPT1\nq\n",
       menu() + std::string(kMasterPrompt) + lines({"File LPT1  is an input of this command"}) +
           menu(),
       {{"LPT1", nav}},
       {"LPT1"},
       0},
  };
  for (const E2eCase& row : rows) run_case(row);
}

TEST(IndexCommandTest, MasterLinkedToTheIndexFileIsRefused) {
  ScratchFolder folder;
  const std::string nav = data_file({kAlpha});
  write_file(folder.path, "AIRINDEX.NEW", nav);
  make_symlink(folder.path, "NAV", "AIRINDEX.NEW");
  const RunResult result = run_program(folder.path, "i\nNAV\nq\n");
  expect_run(result,
             menu() + std::string(kMasterPrompt) +
                 lines({"File AIRINDEX.NEW  is an input of this command"}) + menu(),
             0);
  expect_files(folder.path, {{"AIRINDEX.NEW", nav}});
}

// An index file that is not writable is not replaced, as opening it to
// write would have been refused: run-time error 13, and it stays as it was.
TEST(IndexCommandTest, AnIndexThatIsNotWritableIsError13) {
  if (!plain_user_runs_program()) GTEST_SKIP() << "the plain user cannot reach the program";
  ScratchFolder folder;
  const std::string nav = data_file({kAlpha, kBravo});
  write_file(folder.path, "NAV", nav);
  write_file(folder.path, "AIRINDEX.NEW", "earlier");
  chmod((folder.path + "/AIRINDEX.NEW").c_str(), 0444);
  const RunResult result = run_program_as_plain_user(folder.path, "i\nNAV\nn\nq\n");
  EXPECT_EQ(result.exit_status, 13) << describe(result);
  const std::string before = menu() + prompts();
  ASSERT_TRUE(result.console.starts_with(before)) << describe(result);
  EXPECT_TRUE(
      std::regex_match(result.console.substr(before.size()),
                       std::regex("\r\nRuntime error 013 at [0-9A-F]{4}:[0-9A-F]{4}\\.\r\n")))
      << describe(result);
  expect_files(folder.path, {{"NAV", nav}, {"AIRINDEX.NEW", "earlier"}});
  expect_file_names(folder.path, {"NAV", "AIRINDEX.NEW"});
}

}  // namespace
}  // namespace test_support
