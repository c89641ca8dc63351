// The data folder: the one named on the command line, else $NAVTOOL_DATA,
// each the only place looked in when given; else the source tree's.
#include "navtool/geo/data_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/support/run_program.h"

namespace navtool {
namespace {

TEST(DataFiles, TheNamedFolderElseTheEnvironmentElseTheSourceTree) {
  test_support::ScratchFolder with, without;
  std::ofstream(with.path + "/regions.geojson") << "{}";
  const std::string source = ORVANE_SOURCE_DIR "/share/navtool/regions.geojson";
  const struct {
    const char* option;  // "with", "without" or ""
    const char* env;     // the same, or nullptr for unset
    std::string path;    // the answer; "" when refused
  } cases[] = {
      {"with", nullptr, with.path + "/regions.geojson"},
      {"with", "without", with.path + "/regions.geojson"},
      {"", "with", with.path + "/regions.geojson"},
      {"without", "with", ""},
      {"", "without", ""},
      {"", "", source},  // an empty setting counts as none
      {"", nullptr, source},
  };
  const auto folder = [&](const std::string& which) {
    return which == "with" ? with.path : which == "without" ? without.path : std::string();
  };
  for (const auto& c : cases) {
    if (c.env)
      setenv("NAVTOOL_DATA", folder(c.env).c_str(), 1);
    else
      unsetenv("NAVTOOL_DATA");
    std::string error;
    const std::string path = data_file_path(folder(c.option), regions_file_name, error);
    EXPECT_EQ(path, c.path) << c.option << " / " << (c.env ? c.env : "unset");
    if (c.path.empty()) {
      EXPECT_EQ(error, "no regions.geojson in " + without.path);
    }
  }
  unsetenv("NAVTOOL_DATA");
}

}  // namespace
}  // namespace navtool
