// The I command: lists the master file and writes its idents to a new index.
#include "commands/index_command.h"

#include "commands/command_files.h"
#include "navfiles/open_failure.h"
#include "navfiles/streams.h"
#include "session/listing.h"
#include "session/program_state.h"
#include "session/prompts.h"

void build_index_command() {
  ask_master_name();
  if (!open_reader(program_state.master_name, kReaderLinePrefix)) return;
  // Creating the index (or its replacement) would remove the master file
  // before it is read, and printing to it would make it grow while it is
  // read; a printer that is the index would mix the listing into it.
  CommandFiles files;
  add_input(files, FileRole::kInput, reader_identity());
  add_printer(files);
  add_output(files, FileRole::kReplacedOutput, kIndexFileName);
  if (files_clash(files)) {
    close_reader();
    return;
  }
  ask_listing_target();
  open_index(kIndexFileName);
  NavaidRecord rec;
  for (;;) {
    read_next_record(rec);
    if (reader_at_end()) break;
    list_record(rec);
    write_index_entry(rec);
  }
  close_index();
  commit_outputs();
  close_reader();
  program_state.command_completed = true;
}
