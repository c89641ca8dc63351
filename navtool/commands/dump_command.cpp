// dump and find: the selected records in any of the writer's formats,
// written as they are read (record_writer.h); find then says on standard
// error how many it found, so that a pipe of its rows stays clean.
#include <cstdio>

#include "navtool/commands/commands.h"
#include "navtool/formats/record_writer.h"
#include "navtool/geo/record_selection.h"
#include "navtool/run/tool_exit.h"

namespace navtool {

std::uint64_t write_selected(const std::vector<std::string>& data_names, RecordFormat format,
                             Selection& selection) {
  RecordWriter writer;
  begin_records(writer, stdout, format, selection.near.active, shown_names(data_names));
  for_each_selected(data_names, selection, [&](const NavaidRecord& rec, const NearFields& near) {
    put_record(writer, rec, near);
  });
  end_records(writer);
  return writer.written;
}

int dump_command(const std::string& data_name, RecordFormat format, Selection& selection) {
  write_selected({data_name}, format, selection);
  return finish(kExitOk);
}

}  // namespace navtool
