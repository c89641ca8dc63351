// The E command.
#include "commands/extract_command.h"

#include <cstdint>

#include "commands/command_files.h"
#include "commands/extract_criteria.h"
#include "commands/extract_dialogue.h"
#include "navfiles/open_failure.h"
#include "navfiles/streams.h"
#include "platform/console.h"
#include "session/console_lines.h"
#include "session/listing.h"
#include "session/program_state.h"
#include "session/prompts.h"

void extract_command() {
  std::int32_t count = 0;  // records copied; beyond 32,767 on a large master file
  ask_master_name();
  if (!open_reader(program_state.master_name, kReaderLinePrefix)) return;
  // Creating a file that is the master file would remove it before it is
  // read; listing to it would make it grow while it is read; a printer that
  // is an output would mix the listing into it. The index is checked once
  // it is asked for.
  CommandFiles files;
  add_input(files, FileRole::kInput, reader_identity());
  add_printer(files);
  add_output(files, FileRole::kReplacedOutput, kExtractFileName);
  if (files_clash(files)) {
    close_reader();
    return;
  }
  ask_rebuild_index();
  if (program_state.rebuild_index) {
    add_output(files, FileRole::kReplacedOutput, kIndexFileName);
    if (files_clash(files)) {
      close_reader();
      return;
    }
  }
  if (program_state.rebuild_index) open_index(kIndexFileName);
  open_output(kExtractFileName);

  reset_extract_criteria();
  ask_extract_criteria();
  index_extract_states();
  ask_listing_target();

  NavaidRecord rec;
  for (;;) {
    read_next_record(rec);
    if (reader_at_end()) break;
    if (!record_selected(rec)) continue;
    ++count;
    write_record(rec);
    list_record(rec);
    if (program_state.rebuild_index) write_index_entry(rec);
  }
  close_reader();
  close_output();
  if (program_state.rebuild_index) close_index();
  commit_outputs();
  console_write_number(count);
  platform::console_write(" records Extracted");
  platform::console_line_end();
  program_state.command_completed = true;
}
