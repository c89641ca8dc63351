#include "navtool/commands/nearest_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace navtool {
namespace {

TEST(NearestNames, ABeginningThenTheFewestEditsWithinABoundOfTheLength) {
  const std::vector<std::string> commands = {"dump", "find",   "load",      "index",
                                             "diff", "delta",  "check",     "stats",
                                             "map",  "import", "completion"};
  const std::vector<std::string> options = {"--help",    "--ident",  "--name",   "--near",
                                            "--nearest", "--radius", "--lenient"};
  const struct {
    const std::vector<std::string>& names;
    const char* word;
    const char* suggestion;
  } cases[] = {
      {commands, "dmup", ": did you mean dump?"},  // two letters swapped
      {commands, "DUMP", ": did you mean dump?"},
      {commands, "lod", ": did you mean load?"},
      {commands, "mpa", ": did you mean map?"},
      {commands, "improt", ": did you mean import?"},
      {commands, "chekc", ": did you mean check?"},
      {commands, "i", ": did you mean index or import?"},  // cut short
      {commands, "d", ": did you mean dump, diff or delta?"},
      {commands, "stat", ": did you mean stats?"},
      {commands, "frob", ""},
      {commands, "dup", ": did you mean dump?"},
      {commands, "mp", ""},  // too short to be an edit of map
      {commands, "completoins", ": did you mean completion?"},
      {commands, "xxxxxxxx", ""},
      {options, "--nera", ": did you mean --near?"},
      {options, "--nearst", ": did you mean --nearest?"},
      {options, "--lenent", ": did you mean --lenient?"},
      {options, "-lenient", ": did you mean --lenient?"},
      {options, "--rad", ": did you mean --radius?"},
      {options, "--n", ": did you mean --name, --near or --nearest?"},
      {options, "--frob", ""},
      {options, "--", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(did_you_mean(c.word, c.names), c.suggestion) << c.word;
}

}  // namespace
}  // namespace navtool
