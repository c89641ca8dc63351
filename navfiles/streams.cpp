// What the four streams share: dropping them all at once, and the identity
// of a named file.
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

platform::FileIdentity identity_of(const FileName& name) {
  return platform::file_identity(terminated(name).data());
}
