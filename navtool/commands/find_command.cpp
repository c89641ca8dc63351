#include <string>

#include "navtool/commands/commands.h"
#include "navtool/run/tool_exit.h"

namespace navtool {

int find_command(const std::vector<std::string>& data_names, RecordFormat format,
                 Selection& selection) {
  const std::uint64_t found = write_selected(data_names, format, selection);
  finish(kExitOk);  // the rows come before the count
  warn(counted(found, "record") + " found");
  return kExitOk;
}

}  // namespace navtool
