#include "navfiles/block_output.h"

#include <cstring>

#include "navfiles/stream_state.h"
#include "platform/runtime_error.h"

void block_output_create(BlockOutput& out, const char* name) {
  out.pending = 0;
  if (const int err = platform::file_create(out.file, name)) {
    platform::runtime_error(platform::write_error_code(err));
  }
}

void block_output_put(BlockOutput& out, const std::array<std::uint8_t, kBlockBytes>& block) {
  if (out.pending == out.buffer.size()) block_output_flush(out);
  std::memcpy(out.buffer.data() + out.pending, block.data(), kBlockBytes);
  out.pending += kBlockBytes;
}

void block_output_flush(BlockOutput& out) {
  if (out.pending == 0 || !platform::file_is_open(out.file)) return;
  std::size_t moved = 0;
  const int err = platform::file_write(out.file, out.buffer.data(), out.pending, moved);
  if (err != 0) platform::runtime_error(platform::write_error_code(err));
  if (moved < out.pending) platform::runtime_error(platform::kErrorDiskFull);
  out.pending = 0;
}

void flush_all_block_outputs() {
  block_output_flush(data_writer.output_file);
  block_output_flush(index_writer.index_file);
}

void block_output_close(BlockOutput& out) {
  if (!platform::file_is_open(out.file)) return;
  block_output_flush(out);
  if (const int err = platform::file_close(out.file)) {
    platform::runtime_error(platform::write_error_code(err));
  }
}

void block_output_abandon(BlockOutput& out) {
  out.pending = 0;
  if (!platform::file_is_open(out.file)) return;
  if (const int err = platform::file_close(out.file)) platform::runtime_error(err);
}
