#include "navfiles/block_input.h"

#include <cstring>

#include "platform/runtime_error.h"

namespace {

// Moves the unread rest to the front and reads until the buffer is full or
// the file ends.
void refill(BlockInput& in) {
  const std::size_t rest = in.filled - in.taken;
  std::memmove(in.buffer.data(), in.buffer.data() + in.taken, rest);
  in.filled = rest;
  in.taken = 0;
  while (in.filled < in.buffer.size()) {
    std::size_t moved = 0;
    const int err = platform::file_read(in.file, in.buffer.data() + in.filled,
                                        in.buffer.size() - in.filled, moved);
    if (err != 0) platform::runtime_error(err);
    if (moved == 0) return;  // the end of the file
    in.filled += moved;
  }
}

}  // namespace

int block_input_open(BlockInput& in, const char* name) {
  in.filled = 0;
  in.taken = 0;
  return platform::file_open_read(in.file, name);
}

bool block_input_at_end(BlockInput& in) {
  if (in.taken == in.filled) refill(in);
  return in.taken == in.filled;
}

const std::uint8_t* block_input_next(BlockInput& in) {
  if (in.filled - in.taken < kBlockBytes) refill(in);
  if (in.filled - in.taken < kBlockBytes) platform::runtime_error(platform::kErrorShortRead);
  const std::uint8_t* block = in.buffer.data() + in.taken;
  in.taken += kBlockBytes;
  return block;
}

void block_input_read(BlockInput& in, DataBlock& block) {
  std::memcpy(block.bytes.data(), block_input_next(in), kBlockBytes);
}

void block_input_close(BlockInput& in) {
  in.filled = 0;
  in.taken = 0;
  if (!platform::file_is_open(in.file)) return;
  if (const int err = platform::file_close(in.file)) platform::runtime_error(err);
}
