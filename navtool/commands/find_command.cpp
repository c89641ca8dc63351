#include <string>

#include "navtool/commands/command_line.h"
#include "navtool/commands/commands.h"
#include "navtool/commands/filter_options.h"
#include "navtool/run/tool_exit.h"

namespace navtool {
namespace {

struct FindOptions {
  std::vector<std::string> files;  // the data files, read in turn
  std::string format_name;         // of kRecordFormats; "" for none given
  FilterTexts filters;
};

FindOptions find;

}  // namespace

void declare_find(CLI::App& command) {
  command.add_option("FILE", find.files, "Data files")->required();
  add_record_format_option(command, find.format_name);
  add_filter_options(command, find.filters);
  add_halves_option(command, find.filters);
  command.footer(
      std::string("As dump, of the records of every FILE that pass the filters; then the number\n"
                  "found on standard error.\n") +
      kHalvesHelp + kFilterHelp);
}

int run_find() {
  require_one_stdin("find", find.files);
  Selection selection = selection_of("find", find.filters);
  const std::uint64_t found =
      write_selected(find.files, record_format_to_write(find.format_name), selection);
  finish(kExitOk);  // the rows come before the count
  warn(counted(found, "record") + " found");
  return kExitOk;
}

}  // namespace navtool
