// The sort input: a data file read block by block by the sort's input phase.
#include "navfiles/open_failure.h"
#include "navfiles/stream_state.h"
#include "navfiles/streams.h"
#include "platform/program_records.h"

// Hands on a file's blocks without looking at the records in them; the caller opens it, asks for
// the end before each read and closes it, all on one shared state.
SortInputState sort_input;

namespace {
platform::ProgramRecord sort_input_entry(sort_input, "sort_input", close_sort_input);
}  // namespace

bool open_sort_input(const FileName& name) {
  const int err = block_input_open(sort_input.sort_input_file, name);
  if (err != 0) write_open_failure(kSortInputLinePrefix, name, err);
  return err == 0;
}

bool sort_input_at_end() { return block_input_at_end(sort_input.sort_input_file); }

void read_sort_input_block(DataBlock& block) {
  block_input_read(sort_input.sort_input_file, block);
}

void close_sort_input() { block_input_close(sort_input.sort_input_file); }

// Asks the open handle, not the name, so call it between open and close.
platform::FileIdentity sort_input_identity() {
  return platform::file_identity(sort_input.sort_input_file.file);
}
