#include "navtool/geo/record_selection.h"

namespace navtool {

void open_data_files(const std::vector<std::string>& names, std::vector<BlockFile>& files) {
  files.clear();
  files.resize(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) open_data_file(files[i], names[i]);
}

}  // namespace navtool
