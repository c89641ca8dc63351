#include "commands/update_command.h"

#include <cstdint>
#include <string_view>

#include "commands/merge.h"
#include "commands/sort_item.h"
#include "session/console_lines.h"
#include "navfiles/streams.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/runtime_error.h"
#include "session/program_state.h"
#include "session/prompts.h"
#include "sort/sort_engine.h"

namespace {

FileName fixed_name(const char* text) {
  FileName name;
  name.assign(text);
  return name;
}

// True (the clash line written) when a file the command creates or erases
// is the update file or the master file: "AIRPORTS.TMP" would be erased or
// overwritten, "AIRPORTS.NEW" replaced before the update is read, the work
// file and the index emptied, the printer file grown by the listing. The
// master may be "AIRPORTS.NEW": the second
// sort reads it whole before the merge creates the new one.
bool creates_an_input() {
  const bool with_index = program_state.rebuild_index;
  const FileName sorted_update = fixed_name(kSortedUpdateName);
  const FileName new_master = fixed_name(kDefaultOutputName);
  const FileName work_file = fixed_name(kWorkFileName);
  const platform::FileIdentity update = sort_input_identity();
  if (name_is_input(sorted_update, update) || name_is_input(new_master, update) ||
      name_is_input(work_file, update) ||
      (with_index && name_is_input(program_state.index_name, update)) ||
      printer_is_input(update))
    return true;
  const platform::FileIdentity master = identity_of(program_state.master_name);
  if (!master.exists) return false;
  return name_is_input(sorted_update, master) || name_is_input(work_file, master) ||
         (with_index && name_is_input(program_state.index_name, master)) ||
         printer_is_input(master);
}


// One sort of the update: phase U or M; on failure writes failed_line and
// the engine's message and returns false.
bool run_sort(char phase, std::string_view failed_line) {
  program_state.update_phase = phase;
  program_state.sort_result = sort_run(kSortItemBytes);
  close_sort_input();  // still open when the engine failed before its input phase
  if (program_state.sort_result == 0) return true;
  console_write_line(failed_line);
  report_sort_result(program_state.sort_result);
  return false;
}

void write_total(std::int32_t count, std::string_view text) {
  console_write_number(count, 5);
  console_write_line(text);
}

void write_totals() {
  const MergeCounters& c = merge_counters;
  platform::console_line_end();
  write_total(c.copied_count, " Records copied.");
  write_total(c.added_count, " Records added.");
  write_total(c.updated_count, " Records updated.");
  write_total(c.deleted_count, " Records deleted.");
  write_total(c.copied_count + c.added_count + c.updated_count, "  Total records written.");
  platform::console_line_end();
}

}  // namespace

void update_command() {
  ask_update_name();
  ask_master_name();
  ask_rebuild_index();
  if (!open_sort_input(program_state.update_name)) return;
  if (creates_an_input()) {
    close_sort_input();
    return;
  }
  program_state.output_name.assign(kSortedUpdateName);
  ask_listing_target();
  if (!run_sort('U', "Sort of Update File Failed")) return;

  program_state.update_name.assign(kSortedUpdateName);
  program_state.output_name.assign(kDefaultOutputName);
  if (!open_reader(program_state.update_name)) return;
  if (!open_sort_input(program_state.master_name)) {
    close_reader();
    return;
  }
  // A master named like the sorted update that was not there when it was
  // named (one that was is refused above) would open the file this command
  // just wrote: the user's master file was not found.
  if (platform::same_file(sort_input_identity(), reader_identity())) {
    close_sort_input();
    write_not_found("File ", program_state.master_name);
    close_reader();
    return;
  }
  const bool with_index = program_state.rebuild_index;
  if (with_index) open_index(program_state.index_name);
  if (!run_sort('M', "Sort of Master Navaid File Failed")) {
    close_reader();
    if (with_index) erase_index();  // no half index beside a half new master
    return;
  }
  write_totals();
  if (with_index) close_index();
  close_reader();
  if (const int err = platform::file_remove(kSortedUpdateName); err != 0)
    platform::runtime_error(err);
}
