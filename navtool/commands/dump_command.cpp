// dump and find: the selected records in any of the writer's formats,
// written as they are read (record_writer.h); find then says on standard
// error how many it found, so that a pipe of its rows stays clean. Without
// -f a terminal gets a table for people and a pipe or file the CSV that
// load reads, as other tools of the shell tell the two apart.
#include <cstdio>

#include "navtool/commands/command_line.h"
#include "navtool/commands/commands.h"
#include "navtool/commands/filter_options.h"
#include "navtool/formats/record_writer.h"
#include "navtool/geo/record_selection.h"
#include "navtool/run/tool_exit.h"
#include "platform/standard_streams.h"

namespace navtool {
namespace {

struct DumpOptions {
  std::string file;         // the data file
  std::string format_name;  // of kRecordFormats; "" for none given
  FilterTexts filters;
};

DumpOptions dump;

}  // namespace

void add_record_format_option(CLI::App& command, std::string& format_name) {
  std::vector<std::string> names;
  for (const RecordFormat& format : kRecordFormats) names.emplace_back(format.name);
  std::vector<std::string> shown = names;
  shown[0] += " (the default; table on a terminal)";
  takes_word(command.add_option("-f,--format", format_name, words_text(shown)), names);
}

const RecordFormat& record_format_to_write(const std::string& format_name) {
  if (!format_name.empty()) return *record_format_named(format_name);
  if (platform::standard_output_is_terminal()) return *record_format_named("table");
  return kRecordFormats[0];
}

std::string record_formats_help() {
  std::string help = "The formats of -f:\n";
  for (const RecordFormat& format : kRecordFormats) {
    std::string line = "  " + std::string(format.name);
    line.resize(14, ' ');
    help += line + std::string(format.help) + "\n";
  }
  return help;
}

std::uint64_t write_selected(const std::vector<std::string>& data_names, const RecordFormat& format,
                             Selection& selection) {
  RecordWriter writer;
  begin_records(writer, stdout, format, selection.near.active, shown_names(data_names));
  for_each_selected(data_names, selection, [&](const NavaidRecord& rec, const NearFields& near) {
    put_record(writer, rec, near);
  });
  end_records(writer);
  return writer.written;
}

void declare_dump(CLI::App& command) {
  command.add_option("FILE", dump.file, "Data file")->required();
  add_record_format_option(command, dump.format_name);
  add_filter_options(command, dump.filters);
  dump.filters.halves = true;  // every record as held, so that load gives the file back
  command.footer(
      "One record per non-empty slot in file order (with --near, nearest first); the\n"
      "numbers of every format carry the digits of the CSV.\n" +
      record_formats_help() + kFilterHelp);
}

int run_dump() {
  Selection selection = selection_of("dump", dump.filters);
  write_selected({dump.file}, record_format_to_write(dump.format_name), selection);
  return finish(kExitOk);
}

}  // namespace navtool
