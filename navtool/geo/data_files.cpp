// The data folder: the command line's, the environment's, or the ones the
// build compiled in (NAVTOOL_SOURCE_DATA_DIR, NAVTOOL_INSTALL_DATA_DIR).
#include "navtool/geo/data_files.h"

#include <cstdlib>
#include <filesystem>

#ifndef NAVTOOL_SOURCE_DATA_DIR
#error "NAVTOOL_SOURCE_DATA_DIR: the share/navtool folder of the source tree"
#endif
#ifndef NAVTOOL_INSTALL_DATA_DIR
#error "NAVTOOL_INSTALL_DATA_DIR: the folder make install fills"
#endif

namespace navtool {
namespace {

bool holds(const std::string& dir, const std::string& name) {
  std::error_code ignored;
  return std::filesystem::exists(std::filesystem::path(dir) / name, ignored);
}

}  // namespace

std::string data_file_path(const std::string& option_dir, const std::string& name,
                           std::string& error) {
  const char* env = std::getenv("NAVTOOL_DATA");
  // A folder the user named is the only one looked in: a wrong one is told.
  const std::string named = !option_dir.empty() ? option_dir : (env && *env ? env : "");
  if (!named.empty()) {
    if (holds(named, name)) return (std::filesystem::path(named) / name).string();
    error = "no " + name + " in " + named;
    return "";
  }
  for (const char* dir : {NAVTOOL_SOURCE_DATA_DIR, NAVTOOL_INSTALL_DATA_DIR})
    if (holds(dir, name)) return (std::filesystem::path(dir) / name).string();
  error = "no " + name + " in " + std::string(NAVTOOL_SOURCE_DATA_DIR) + " or " +
          NAVTOOL_INSTALL_DATA_DIR + " (give the data folder, or set NAVTOOL_DATA)";
  return "";
}

}  // namespace navtool
