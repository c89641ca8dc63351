#include "commands/update_command.h"

#include <cerrno>
#include <cstdint>
#include <string_view>

#include "commands/command_files.h"
#include "commands/merge.h"
#include "commands/sort_failure.h"
#include "commands/sort_item.h"
#include "commands/sort_job.h"
#include "commands/sort_phases.h"
#include "navfiles/open_failure.h"
#include "navfiles/streams.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/program_exit.h"
#include "platform/runtime_error.h"
#include "session/console_lines.h"
#include "session/program_state.h"
#include "session/prompts.h"
#include "sort/sort_engine.h"

namespace {

// True (the clash line written) when a file the command creates or erases
// is the update file or the master file: "AIRPORTS.TMP" would be erased or
// overwritten, "AIRPORTS.NEW" replaced before the update is read, the work
// file, the index and the replacements beside the outputs removed as
// stale, the printer file grown by the listing. The master may be
// "AIRPORTS.NEW": the second sort reads it whole before the merge creates
// the new one. Nor may the printer be any file the command writes.
bool creates_an_input() {
  CommandFiles files;
  add_input(files, FileRole::kInput, sort_input_identity());
  add_output(files, FileRole::kTemporary, kSortedUpdateName);
  add_output(files, FileRole::kSortOutput, kDefaultOutputName);
  add_output(files, FileRole::kWorkFile, kWorkFileName);
  if (program_state.rebuild_index) add_output(files, FileRole::kReplacedOutput, kIndexFileName);
  // Not open yet: the file of its name, when there is one.
  add_input(files, FileRole::kSortInput, identity_of(program_state.master_name));
  add_printer(files);
  return files_clash(files);
}

// One of the update's two sorts, of the file sorted for job; on failure
// writes failed_line and the engine's message, the reason on standard
// error, and returns false.
bool sort_for_update(const SortJob& job, const FileName& sorted, std::string_view failed_line) {
  sort_job = job;
  program_state.sort_result = sort_run(kSortItemBytes, kCommandSortSteps);
  close_sort_input();  // still open when the engine failed before its input phase
  if (program_state.sort_result == 0) return true;
  console_write_line(failed_line);
  report_sort_result(program_state.sort_result);
  explain_sort_failure('U', sorted);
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
  if (c.refused_count != 0) write_total(c.refused_count, " Records refused.");
  write_total(c.copied_count + c.added_count + c.updated_count, "  Total records written.");
  platform::console_line_end();
}

// The two sorts and the merge, once the files are known to be safe.
void sort_and_merge() {
  ask_listing_target();
  if (!sort_for_update({.kind = SortKind::kUpdateFirst, .output_name = kSortedUpdateName},
                       program_state.update_name, "Sort of Update File Failed"))
    return;

  FileName sorted_update;
  sorted_update.assign(kSortedUpdateName);
  if (!open_reader(sorted_update, kReaderLinePrefix)) return;
  if (!open_sort_input(program_state.master_name)) return;
  // A master named like the sorted update that was not there when it was
  // named (one that was is refused above) would open the file this command
  // just wrote: the user's master file was not found.
  if (platform::same_file(sort_input_identity(), reader_identity())) {
    close_sort_input();
    write_not_found(kSortInputLinePrefix, program_state.master_name);
    return;
  }
  const bool with_index = program_state.rebuild_index;
  if (with_index) open_index(kIndexFileName);
  if (!sort_for_update({.kind = SortKind::kUpdateMerge,
                        .output_name = kDefaultOutputName,
                        .with_index = with_index},
                       program_state.master_name, "Sort of Master Navaid File Failed")) {
    if (with_index) erase_index();  // no half index beside a kept master
    return;
  }
  if (with_index) close_index();
  commit_outputs();
  write_totals();
  program_state.command_completed = true;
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
  // The sorted update lives only while the command runs: whichever way it
  // ends, the program's way out included, it is removed.
  platform::remove_on_exit(kSortedUpdateName);
  sort_and_merge();
  close_reader();
  const int err = platform::file_remove(kSortedUpdateName);
  if (err != 0 && err != ENOENT) platform::runtime_error(err);
  platform::keep_on_exit(kSortedUpdateName);
}
