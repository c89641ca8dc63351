#include "navfiles/block_input.h"

#include <array>
#include <cstring>
#include <string_view>

#include "platform/memory.h"
#include "platform/runtime_error.h"
#include "platform/standard_error.h"
#include "records/integer_text.h"

namespace {

// Moves the unread rest to the front and reads until the buffer is full or
// the file ends. Once a read has met the end, no other is made: the read
// that would tell it again is a request saved.
void refill(BlockInput& in) {
  const std::size_t rest = in.filled - in.taken;
  std::memmove(in.buffer->data(), in.buffer->data() + in.taken, rest);
  in.filled = rest;
  in.taken = 0;
  while (!in.ended && in.filled < in.buffer->size()) {
    std::size_t moved = 0;
    const int err = platform::file_read(in.file, in.buffer->data() + in.filled,
                                        in.buffer->size() - in.filled, moved);
    if (err != 0) platform::runtime_error(err);
    if (moved == 0) {
      in.ended = true;
      return;
    }
    in.filled += moved;
    in.bytes_read += moved;
  }
}

static_assert(kBlockBytes == 255, "the partial block's line names the size");

// The file ends inside a block: whatever made it, it is no data file, and
// the report's code alone would not tell so.
[[noreturn]] void stop_at_partial_block(const BlockInput& in) {
  std::array<char, FileName::capacity() + 128> text;
  std::size_t length = 0;
  const auto put = [&](std::string_view part) {
    part.copy(text.data() + length, part.size());
    length += part.size();
  };
  put(in.name.view());
  put(": ");
  length += format_grouped(in.bytes_read, text.data() + length);
  put(" bytes is not whole 255-byte blocks: not a data file; navtool load makes one");
  platform::standard_error_line(std::string_view(text.data(), length));
  platform::runtime_error(platform::kErrorShortRead);
}

}  // namespace

int block_input_open(BlockInput& in, const FileName& name) {
  in.filled = 0;
  in.taken = 0;
  in.bytes_read = 0;
  in.ended = false;
  in.name = name;
  const int err = platform::file_open_read(in.file, terminated(name).data());
  // The buffer's memory at once, not a fault a page as the first read
  // fills it.
  if (err == 0) platform::memory_populate(in.buffer->data(), in.buffer->size());
  return err;
}

bool block_input_at_end(BlockInput& in) {
  if (in.taken == in.filled) refill(in);
  return in.taken == in.filled;
}

const std::uint8_t* block_input_next(BlockInput& in) {
  if (in.filled - in.taken < kBlockBytes) refill(in);
  if (in.filled - in.taken < kBlockBytes) stop_at_partial_block(in);
  const std::uint8_t* block = in.buffer->data() + in.taken;
  in.taken += kBlockBytes;
  return block;
}

void block_input_read(BlockInput& in, DataBlock& block) {
  std::memcpy(block.bytes.data(), block_input_next(in), kBlockBytes);
}

void block_input_close(BlockInput& in) {
  in.filled = 0;
  in.taken = 0;
  in.ended = false;
  if (!platform::file_is_open(in.file)) return;
  if (const int err = platform::file_close(in.file)) platform::runtime_error(err);
}
