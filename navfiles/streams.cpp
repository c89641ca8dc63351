// What the four streams share: dropping them all at once, setting them as at
// the start, and the identity of a named file.
#include "navfiles/streams.h"

#include "navfiles/stream_state.h"

void commit_outputs() {
  block_output_commit(data_writer.output_file);
  block_output_commit(index_writer.index_file);
}

void abandon_streams() {
  close_reader();
  close_sort_input();
  erase_output();
  erase_index();
}

void reset_streams() {
  close_reader();
  close_sort_input();
  block_output_reset(data_writer.output_file);
  block_output_reset(index_writer.index_file);
  // Field by field: the states hold their block buffers, too large to
  // build anew as temporaries.
  record_reader.reader_slot = kReaderNeedsBlock;
  record_reader.records_read = 0;
  record_reader.last_read_key.fill(0);
  record_reader.at_end = false;
  data_writer.output_slot = 0;
  index_writer.index_slot = 0;
}

platform::FileIdentity identity_of(const FileName& name) {
  return platform::file_identity(terminated(name).data());
}
