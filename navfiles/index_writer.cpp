// The index writer: idents 51 to a block.
#include "navfiles/stream_state.h"
#include "navfiles/streams.h"
#include "platform/program_records.h"

IndexWriterState index_writer;

namespace {

// The file being written is closed and forgotten, left as it is on disk.
platform::ProgramRecord index_writer_entry(index_writer, "index_writer",
                                           [] { block_output_release(index_writer.index_file); });

}  // namespace

void open_index(const char* name) {
  IndexWriterState& w = index_writer;
  block_output_create_replacement(w.index_file, name);
  w.index_block.bytes.fill(0);
  w.index_slot = 0;
}

void write_index_entry(const NavaidRecord& rec) {
  IndexWriterState& w = index_writer;
  block_output_place(w.index_file, w.index_block.bytes, w.index_slot, kEntriesPerIndexBlock,
                     rec.bytes.data(), kIndexEntryBytes);
}

void close_index() {
  IndexWriterState& w = index_writer;
  if (!block_output_writing(w.index_file)) return;
  block_output_put_last(w.index_file, w.index_block.bytes, w.index_slot, kIndexEntryBytes);
  block_output_complete(w.index_file);
}

bool index_open() { return block_output_writing(index_writer.index_file); }

void erase_index() { block_output_erase(index_writer.index_file); }
