// The menu loop and the answer rules, seen from outside: what is typed,
// what the console shows, which files exist afterwards, the exit status.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/console_text.h"
#include "tests/support/e2e_expect.h"
#include "tests/support/navaid_fixtures.h"

namespace e2e {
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
       {}, "x\n", menu_text + menu_text, {}, {}, 0},
      {"an empty line and X show the menu again, touching nothing",
       {{"M", ""}}, "\nX\nx\nq\n", menu_text + menu_text + menu_text + menu_text,
       {{"M", ""}}, {"M"}, 0},
      {"a space before the letter selects nothing",
       {{"M", ""}}, " i\nq\n", menu_text + menu_text, {{"M", ""}}, {"M"}, 0},
      {"i runs the I command",
       {{"M", ""}}, "i\nM\nn\nq\n", menu_text + index_of_empty_master() + menu_text,
       {{"M", ""}, {"AIRINDEX.NEW", kZeroIndexBlock}}, {"AIRINDEX.NEW", "M"}, 0},
      {"index runs the I command, quit ends",
       {{"M", ""}}, "index\nM\nN\nquit\n", menu_text + index_of_empty_master() + menu_text,
       {{"M", ""}, {"AIRINDEX.NEW", kZeroIndexBlock}}, {"AIRINDEX.NEW", "M"}, 0},
      {"lines ended by CR LF are answered as if ended by LF",
       {{"M", ""}}, "I\r\nM\r\nn\r\nq\r\n", menu_text + index_of_empty_master() + menu_text,
       {{"M", ""}, {"AIRINDEX.NEW", kZeroIndexBlock}}, {"AIRINDEX.NEW", "M"}, 0},
      {"end of input at the master prompt",
       {}, "i\n", menu_text + std::string(kMasterPrompt) + end_of_input(), {}, {}, 1},
      {"end of input at the listing prompt creates no index",
       {{"M", ""}}, "i\nM\n",
       menu_text + std::string(kMasterPrompt) + std::string(kListingPrompt) + end_of_input(),
       {{"M", ""}}, {"M"}, 1},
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
       {{"MASTER.DAT", ""}}, "i\nmaster.dat\nq\n", not_found("master.dat"),
       {{"MASTER.DAT", ""}}, {"MASTER.DAT"}, 0},
      {"a lower-case name opens the lower-case file",
       {{"master.dat", ""}}, "i\nmaster.dat\nn\nq\n",
       menu_text + index_of_empty_master() + menu_text,
       {{"master.dat", ""}, {"AIRINDEX.NEW", kZeroIndexBlock}}, {"AIRINDEX.NEW", "master.dat"}, 0},
      {"leading spaces stay part of the name",
       {{"M", ""}}, "i\n  M\nq\n", not_found("  M"), {{"M", ""}}, {"M"}, 0},
      {"a name with leading spaces opens that file",
       {{"  M", ""}}, "i\n  M\nn\nq\n", menu_text + index_of_empty_master() + menu_text,
       {{"  M", ""}, {"AIRINDEX.NEW", kZeroIndexBlock}}, {"  M", "AIRINDEX.NEW"}, 0},
      {"of 70 characters the first 64 are shown",
       {}, "i\n" + long_name + "\nq\n", not_found(kept_name), {}, {}, 0},
      {"of 70 characters the first 64 name the file",
       {{kept_name, ""}}, "i\n" + long_name + "\nn\nq\n",
       menu_text + index_of_empty_master() + menu_text,
       {{kept_name, ""}, {"AIRINDEX.NEW", kZeroIndexBlock}}, {"AIRINDEX.NEW", kept_name}, 0},
  };
  for (const E2eCase& row : rows) run_case(row);
}

// The rebuild question, answered inside an S command on an empty master
// file: only the index file's presence tells the answer apart.
TEST(MenuTest, RebuildAnswerIsYesOnlyForALeadingY) {
  const struct {
    const char* answer;
    bool rebuilds;
  } rows[] = {{"Y", true}, {"y", true}, {"Yes", true}, {"n", false},
              {"", false}, {" Y", false}, {"x", false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string("answer '") + row.answer + "'");
    ScratchFolder folder;
    write_file(folder.path, "M", "");
    const RunResult result =
        run_program(folder.path, std::string("s\nM\n") + row.answer + "\nI\nn\nq\n");
    EXPECT_EQ(result.exit_status, 0) << describe(result);
    EXPECT_EQ(file_exists(folder.path, "AIRINDEX.NEW"), row.rebuilds) << describe(result);
  }
}

}  // namespace
}  // namespace e2e
