// The data writer: records five to a block, under program_state.output_name.
#include <cstring>

#include "navfiles/stream_state.h"
#include "navfiles/streams.h"
#include "platform/program_exit.h"
#include "platform/runtime_error.h"
#include "shell/program_state.h"

void open_output() {
  DataWriterState& w = data_writer;
  w.target_name = program_state.output_name;
  // Sorting or updating a master in place: the master must survive a run
  // that fails while its replacement is being written.
  const platform::FileIdentity target = platform::file_identity(terminated(w.target_name).data());
  w.replacing = platform::same_file(target, input_identities.sort_input) ||
                platform::same_file(target, input_identities.reader);
  w.created_name = w.target_name;
  if (w.replacing) w.created_name.append(kReplacementSuffix);
  w.created_path = terminated(w.created_name);
  block_output_create(w.output_file, w.created_path.data());
  if (w.replacing) platform::remove_on_exit(w.created_path.data());
  w.created = true;
  w.output_block.bytes.fill(0);
  w.output_slot = 0;
}

void write_record(const NavaidRecord& rec) {
  DataWriterState& w = data_writer;
  ++w.output_slot;
  if (w.output_slot > kSlotsPerBlock) {
    block_output_put(w.output_file, w.output_block.bytes);
    w.output_slot = 1;
    w.output_block.bytes.fill(0);
  }
  std::memcpy(w.output_block.bytes.data() + kRecordBytes * (w.output_slot - 1), rec.bytes.data(),
              kRecordBytes);
}

void close_output() {
  DataWriterState& w = data_writer;
  if (!platform::file_is_open(w.output_file.file)) return;
  block_output_put(w.output_file, w.output_block.bytes);
  block_output_close(w.output_file);
  if (!w.replacing) return;
  // Complete: the replacement takes the input's place in one step.
  if (const int err = platform::file_rename(w.created_path.data(),
                                            terminated(w.target_name).data())) {
    platform::runtime_error(err);
  }
  platform::keep_on_exit(w.created_path.data());
  w.replacing = false;
  w.created_name = w.target_name;
  w.created_path = terminated(w.created_name);
}

bool output_replaces_input() { return data_writer.replacing; }

bool output_open() { return platform::file_is_open(data_writer.output_file.file); }

void erase_output() {
  DataWriterState& w = data_writer;
  block_output_abandon(w.output_file);
  if (!w.created) return;
  w.created = false;
  if (const int err = platform::file_remove(w.created_path.data())) platform::runtime_error(err);
  if (w.replacing) platform::keep_on_exit(w.created_path.data());
  w.replacing = false;
}
