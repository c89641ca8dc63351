// The menu loop and the answer rules, seen from outside: what is typed,
// what the console shows, which files exist afterwards, the exit status.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/console_text.h"
#include "tests/support/e2e_expect.h"
#include "tests/support/navaid_fixtures.h"

namespace test_support {
namespace {

const std::string kZeroIndexBlock(255, '\0');

// The console of an I command on an empty master file with listing N.
std::string index_of_empty_master() {
  return std::string(kMasterPrompt) + std::string(kListingPrompt) + records_read_line(0);
}

TEST(MenuTest, ChoicesAndEndOfInput) {
  const std::string menu_text = menu();
  const E2eCase rows[] = {
      {"q ends with 0", {}, "q\n", menu_text, {}, {}, 0},
      {"quit ends with 0", {}, "quit\n", menu_text, {}, {}, 0},
      {"no input at all acts as Q", {}, "", menu_text, {}, {}, 0},
      {"the end of input after other answers acts as Q",
       {},
       "x\n",
       menu_text + menu_text,
       {},
       {},
       0},
      {"an empty line and X show the menu again, touching nothing",
       {{"M", ""}},
       "\nX\nx\nq\n",
       menu_text + menu_text + menu_text + menu_text,
       {{"M", ""}},
       {"M"},
       0},
      {"a space before the letter selects nothing",
       {{"M", ""}},
       " i\nq\n",
       menu_text + menu_text,
       {{"M", ""}},
       {"M"},
       0},
      {"i runs the I command",
       {{"M", ""}},
       "i\nM\nn\nq\n",
       menu_text + index_of_empty_master() + menu_text,
       {{"M", ""}, {"AIRINDEX.NEW", kZeroIndexBlock}},
       {"AIRINDEX.NEW", "M"},
       0},
      {"index runs the I command, quit ends",
       {{"M", ""}},
       "index\nM\nN\nquit\n",
       menu_text + index_of_empty_master() + menu_text,
       {{"M", ""}, {"AIRINDEX.NEW", kZeroIndexBlock}},
       {"AIRINDEX.NEW", "M"},
       0},
      {"lines ended by CR LF are answered as if ended by LF",
       {{"M", ""}},
       "I\r\nM\r\nn\r\nq\r\n",
       menu_text + index_of_empty_master() + menu_text,
       {{"M", ""}, {"AIRINDEX.NEW", kZeroIndexBlock}},
       {"AIRINDEX.NEW", "M"},
       0},
      {"end of input at the master prompt",
       {},
       "i\n",
       menu_text + std::string(kMasterPrompt) + end_of_input(),
       {},
       {},
       1},
      {"end of input at the listing prompt creates no index",
       {{"M", ""}},
       "i\nM\n",
       menu_text + std::string(kMasterPrompt) + std::string(kListingPrompt) + end_of_input(),
       {{"M", ""}},
       {"M"},
       1},
  };
  for (const E2eCase& row : rows) run_case(row);
}

TEST(MenuTest, TypedFileNamesAreTakenAsTyped) {
  const std::string menu_text = menu();
  const std::string long_name = std::string(60, 'n') + "long" + "-CUT!!";  // 70 characters
  const std::string kept_name = long_name.substr(0, 64);
  const auto not_found = [&](const std::string& shown) {
    return menu_text + std::string(kMasterPrompt) + update_file_not_found(shown) + menu_text;
  };
  const E2eCase rows[] = {
      {"lower case stays lower case",
       {{"MASTER.DAT", ""}},
       "i\nmaster.dat\nq\n",
       not_found("master.dat"),
       {{"MASTER.DAT", ""}},
       {"MASTER.DAT"},
       0},
      {"a lower-case name opens the lower-case file",
       {{"master.dat", ""}},
       "i\nmaster.dat\nn\nq\n",
       menu_text + index_of_empty_master() + menu_text,
       {{"master.dat", ""}, {"AIRINDEX.NEW", kZeroIndexBlock}},
       {"AIRINDEX.NEW", "master.dat"},
       0},
      {"leading spaces stay part of the name",
       {{"M", ""}},
       "i\n  M\nq\n",
       not_found("  M"),
       {{"M", ""}},
       {"M"},
       0},
      {"a name with leading spaces opens that file",
       {{"  M", ""}},
       "i\n  M\nn\nq\n",
       menu_text + index_of_empty_master() + menu_text,
       {{"  M", ""}, {"AIRINDEX.NEW", kZeroIndexBlock}},
       {"  M", "AIRINDEX.NEW"},
       0},
      {"of 70 characters the first 64 are shown",
       {},
       "i\n" + long_name + "\nq\n",
       not_found(kept_name),
       {},
       {},
       0},
      {"of 70 characters the first 64 name the file",
       {{kept_name, ""}},
       "i\n" + long_name + "\nn\nq\n",
       menu_text + index_of_empty_master() + menu_text,
       {{kept_name, ""}, {"AIRINDEX.NEW", kZeroIndexBlock}},
       {"AIRINDEX.NEW", kept_name},
       0},
  };
  for (const E2eCase& row : rows) run_case(row);
}

// Choices that run E and S on an empty master file, told apart by the files
// they leave: E writes AIRPORTS.EXT, S writes AIRPORTS.NEW, and the index
// file appears only when the rebuild question was answered yes. Each
// command's dialogue is answered with an empty field line and listing N.
TEST(MenuTest, ChoicesShownByTheFilesTheyLeave) {
  const std::string extract = "M\nn\n\nn\n";  // after the E choice
  const auto sort_answering = [](const std::string& rebuild) {
    return "s\nM\n" + rebuild + "\n\nn\n";
  };
  const struct {
    std::string title, typed;
    std::vector<std::string> names;
  } rows[] = {
      {"e runs E", "e\n" + extract + "q\n", {"AIRPORTS.EXT", "M"}},
      {"extract runs E", "extract\n" + extract + "q\n", {"AIRPORTS.EXT", "M"}},
      {"S after E writes AIRPORTS.NEW again",
       "e\n" + extract + sort_answering("n") + "q\n",
       {"AIRPORTS.EXT", "AIRPORTS.NEW", "M"}},
      {"rebuild Y", sort_answering("Y") + "q\n", {"AIRINDEX.NEW", "AIRPORTS.NEW", "M"}},
      {"rebuild y", sort_answering("y") + "q\n", {"AIRINDEX.NEW", "AIRPORTS.NEW", "M"}},
      {"rebuild Yes", sort_answering("Yes") + "q\n", {"AIRINDEX.NEW", "AIRPORTS.NEW", "M"}},
      {"rebuild n", sort_answering("n") + "q\n", {"AIRPORTS.NEW", "M"}},
      {"rebuild empty line", sort_answering("") + "q\n", {"AIRPORTS.NEW", "M"}},
      {"rebuild space Y", sort_answering(" Y") + "q\n", {"AIRPORTS.NEW", "M"}},
      {"rebuild x", sort_answering("x") + "q\n", {"AIRPORTS.NEW", "M"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.title);
    ScratchFolder folder;
    write_file(folder.path, "M", "");
    const RunResult result = run_program(folder.path, row.typed);
    EXPECT_EQ(result.exit_status, 0) << describe(result);
    EXPECT_TRUE(result.console.ends_with(menu())) << describe(result);
    expect_file_names(folder.path, row.names);
  }
}

}  // namespace
}  // namespace test_support
