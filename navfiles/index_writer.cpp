// The index writer: idents 51 to a block, under program_state.index_name.
#include <cstring>

#include "navfiles/stream_state.h"
#include "navfiles/streams.h"
#include "platform/runtime_error.h"
#include "shell/program_state.h"

void open_index() {
  IndexWriterState& w = index_writer;
  block_output_create(w.index_file, terminated(program_state.index_name).data());
  w.created = true;
  w.created_name = program_state.index_name;
  w.index_block.bytes.fill(0);
  w.index_slot = 0;
}

void write_index_entry(const NavaidRecord& rec) {
  IndexWriterState& w = index_writer;
  ++w.index_slot;
  if (w.index_slot > kEntriesPerIndexBlock) {
    block_output_put(w.index_file, w.index_block.bytes);
    w.index_slot = 1;
    w.index_block.bytes.fill(0);
  }
  std::memcpy(w.index_block.bytes.data() + kIndexEntryBytes * (w.index_slot - 1),
              rec.bytes.data(), kIndexEntryBytes);
}

void close_index() {
  IndexWriterState& w = index_writer;
  if (!platform::file_is_open(w.index_file.file)) return;
  block_output_put(w.index_file, w.index_block.bytes);
  block_output_close(w.index_file);
}

bool index_open() { return platform::file_is_open(index_writer.index_file.file); }

void erase_index() {
  IndexWriterState& w = index_writer;
  block_output_abandon(w.index_file);
  if (!w.created) return;
  w.created = false;
  if (const int err = platform::file_remove(terminated(w.created_name).data())) {
    platform::runtime_error(err);
  }
}
