// Where navtool finds the data files it ships (region outlines, magnetic
// model): a folder given on the command line, else the environment variable
// NAVTOOL_DATA, else the share/navtool folder of the source tree it was
// built from (a build finds its own tree's files), else the one `make
// install` fills (PREFIX/share/navtool, PREFIX as the build was configured).
// Reads the environment and looks at the file system; no state of its own.
#pragma once

#include <string>

namespace navtool {

// The shipped files, relative to the data folder.
constexpr const char* regions_file_name = "regions.geojson";
constexpr const char* regions_binary_file_name = "regions.bin";  // made from it, mapped
constexpr const char* magnetic_folder_name = "magnetic";
constexpr const char* outline_file_name = "outline.geojson";  // what a map draws beneath

// The path of name (a file or folder) in the data folder: under option_dir
// when it is not empty, else under $NAVTOOL_DATA when that is set and not
// empty (only there, so that a wrong setting is reported, not passed over),
// else under the first compiled-in folder that holds it. Returns "" with
// error set ("no NAME in DIR", or "no NAME in DIR1 or DIR2 (...)") when it
// is not there.
std::string data_file_path(const std::string& option_dir, const std::string& name,
                           std::string& error);

}  // namespace navtool
