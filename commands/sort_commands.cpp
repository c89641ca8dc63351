// Both commands refuse, before anything is created, a master file that is
// the work file or (S with an index) the index file or its replacement:
// either would be removed before the master is read; nor may it be the
// printer file, which a listing would append to. The output file itself
// may be the master (the sort input of a sort output), because output_phase
// creates it only after the input phase has read the master whole and
// closed it; its replacement may not, being removed as stale when the
// output is created. And the printer may be none of the files the command
// writes, which the listing would mix into. The work file is checked as
// soon as the master is open, the output and then the index after the
// index question.
#include "commands/sort_commands.h"

#include "commands/command_files.h"
#include "commands/sort_failure.h"
#include "commands/sort_fields.h"
#include "commands/sort_item.h"
#include "commands/sort_job.h"
#include "commands/sort_phases.h"
#include "navfiles/streams.h"
#include "platform/console.h"
#include "session/program_state.h"
#include "session/prompts.h"
#include "sort/sort_engine.h"

namespace {

// Adds a file the command writes to its files; false, the master closed,
// when they clash.
bool written_file_safe(CommandFiles& files, FileRole role, const char* name) {
  add_output(files, role, name);
  if (!files_clash(files)) return true;
  close_sort_input();
  return false;
}

// Opens the master file as the sort input, the first of files with the
// printer and the work file; false (nothing left open) when the command
// must end.
bool open_master_for_sort(CommandFiles& files) {
  ask_master_name();
  if (!open_sort_input(program_state.master_name)) return false;
  add_input(files, FileRole::kSortInput, sort_input_identity());
  add_printer(files);
  return written_file_safe(files, FileRole::kWorkFile, kWorkFileName);
}

// Sorts for job with the fields and listing target asked for; true when it
// worked, else writes "Sort for <master> failed." and the reason on
// standard error.
bool sort_by_asked_fields(SortJob job) {
  job.fields = ask_sort_fields();
  ask_listing_target();
  sort_job = job;
  program_state.sort_result = sort_run(kSortItemBytes, kCommandSortSteps);
  close_sort_input();  // still open when the engine failed before its input phase
  if (program_state.sort_result == 0) return true;
  platform::console_write("Sort for ");
  platform::console_write(program_state.master_name.view());
  platform::console_write(" failed.");
  platform::console_line_end();
  explain_sort_failure(job.kind == SortKind::kList ? 'L' : 'S', program_state.master_name);
  return false;
}

}  // namespace

void list_command() {
  CommandFiles files;
  if (!open_master_for_sort(files)) return;
  program_state.command_completed = sort_by_asked_fields({.kind = SortKind::kList});
}

void sort_command() {
  CommandFiles files;
  if (!open_master_for_sort(files)) return;
  ask_rebuild_index();
  const bool with_index = program_state.rebuild_index;
  if (!written_file_safe(files, FileRole::kSortOutput, kDefaultOutputName)) return;
  if (with_index && !written_file_safe(files, FileRole::kReplacedOutput, kIndexFileName)) return;
  if (with_index) open_index(kIndexFileName);
  if (sort_by_asked_fields(
          {.kind = SortKind::kSort, .output_name = kDefaultOutputName, .with_index = with_index})) {
    if (with_index) close_index();
    commit_outputs();
    program_state.command_completed = true;
    return;
  }
  if (with_index) erase_index();  // the output went with the failed sort
}
