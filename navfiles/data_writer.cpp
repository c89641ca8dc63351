// The data writer: records five to a block.
#include "navfiles/stream_state.h"
#include "navfiles/streams.h"

void open_output(const FileName& name) {
  DataWriterState& w = data_writer;
  w.target_name = name;
  // Sorting or updating a master in place: the master must survive a run
  // that fails while its replacement is being written.
  const platform::FileIdentity target = platform::file_identity(terminated(w.target_name).data());
  w.replacing = platform::same_file(target, input_identities.sort_input) ||
                platform::same_file(target, input_identities.reader);
  FileName created_name = w.target_name;
  if (w.replacing) created_name.append(kReplacementSuffix);
  block_output_create(w.output_file, terminated(created_name).data(), w.replacing);
  w.output_block.bytes.fill(0);
  w.output_slot = 0;
}

void write_record(const NavaidRecord& rec) {
  DataWriterState& w = data_writer;
  block_output_place(w.output_file, w.output_block.bytes, w.output_slot, kSlotsPerBlock,
                     rec.bytes.data(), kRecordBytes);
}

void close_output() {
  DataWriterState& w = data_writer;
  if (!platform::file_is_open(w.output_file.file)) return;
  block_output_put(w.output_file, w.output_block.bytes);
  block_output_close(w.output_file);
  if (!w.replacing) return;
  // Complete: the replacement takes the input's place in one step.
  block_output_rename(w.output_file, terminated(w.target_name).data());
  w.replacing = false;
}

bool output_replaces_input() { return data_writer.replacing; }

bool output_open() { return platform::file_is_open(data_writer.output_file.file); }

void erase_output() {
  DataWriterState& w = data_writer;
  block_output_erase(w.output_file);
  w.replacing = false;
}
