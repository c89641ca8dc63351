// The data writer: records five to a block.
#include "navfiles/stream_state.h"
#include "navfiles/streams.h"
#include "platform/program_records.h"

DataWriterState data_writer;

namespace {

// The file being written is closed and forgotten, left as it is on disk.
platform::ProgramRecord data_writer_entry(data_writer, "data_writer",
                                          [] { block_output_release(data_writer.output_file); });

void start_output() {
  data_writer.output_block.bytes.fill(0);
  data_writer.output_slot = 0;
}

}  // namespace

void open_output(const char* name) {
  block_output_create_replacement(data_writer.output_file, name);
  start_output();
}

void open_temporary_output(const char* name) {
  block_output_create_temporary(data_writer.output_file, name);
  start_output();
}

void write_record(const NavaidRecord& rec) {
  DataWriterState& w = data_writer;
  block_output_place(w.output_file, w.output_block.bytes, w.output_slot, kSlotsPerBlock,
                     rec.bytes.data(), kRecordBytes);
}

void close_output() {
  DataWriterState& w = data_writer;
  if (!block_output_writing(w.output_file)) return;
  block_output_put_last(w.output_file, w.output_block.bytes, w.output_slot, kRecordBytes);
  block_output_complete(w.output_file);
}

bool output_open() { return block_output_writing(data_writer.output_file); }

void erase_output() { block_output_erase(data_writer.output_file); }
