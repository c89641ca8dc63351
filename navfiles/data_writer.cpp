// The data writer: records five to a block, under program_state.output_name.
#include <cstring>

#include "navfiles/stream_state.h"
#include "navfiles/streams.h"
#include "platform/runtime_error.h"
#include "shell/program_state.h"

void open_output() {
  DataWriterState& w = data_writer;
  block_output_create(w.output_file, terminated(program_state.output_name).data());
  w.created = true;
  w.created_name = program_state.output_name;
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
}

bool output_open() { return platform::file_is_open(data_writer.output_file.file); }

void erase_output() {
  DataWriterState& w = data_writer;
  block_output_abandon(w.output_file);
  if (!w.created) return;
  w.created = false;
  if (const int err = platform::file_remove(terminated(w.created_name).data())) {
    platform::runtime_error(err);
  }
}
