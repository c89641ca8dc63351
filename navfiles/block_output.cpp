#include "navfiles/block_output.h"

#include <cstring>

#include "platform/program_exit.h"
#include "platform/runtime_error.h"

namespace {

void remember_path(BlockOutput& out, const char* name) {
  out.path.fill('\0');
  std::strncpy(out.path.data(), name, out.path.size() - 1);
}

// The file no longer needs removing on the way out.
void forget_scratch(BlockOutput& out) {
  if (out.scratch) platform::keep_on_exit(out.path.data());
  out.scratch = false;
}

}  // namespace

void block_output_create(BlockOutput& out, const char* name, bool scratch) {
  out.pending = 0;
  if (const int err = platform::file_create(out.file, name)) {
    platform::runtime_error(platform::write_error_code(err));
  }
  out.created = true;
  remember_path(out, name);
  out.scratch = scratch;
  if (scratch) platform::remove_on_exit(out.path.data());
  // A run-time error elsewhere (console, printer, Ctrl-Break) must not drop
  // the blocks that wait here.
  platform::flush_on_exit(&out.file, out.buffer.data(), &out.pending);
}

void block_output_place(BlockOutput& out, std::array<std::uint8_t, kBlockBytes>& block,
                        std::uint16_t& slot, std::uint16_t entries_per_block,
                        const std::uint8_t* entry, std::size_t width) {
  ++slot;
  if (slot > entries_per_block) {
    block_output_put(out, block);
    slot = 1;
    block.fill(0);
  }
  std::memcpy(block.data() + width * (slot - 1), entry, width);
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
  const std::size_t asked = out.pending;
  // Cleared before the checks: bytes the file refused must not be written
  // again on the way out.
  out.pending = 0;
  if (err != 0) platform::runtime_error(platform::write_error_code(err));
  if (moved < asked) platform::runtime_error(platform::kErrorDiskFull);
}

void block_output_close(BlockOutput& out) {
  if (!platform::file_is_open(out.file)) return;
  block_output_flush(out);
  platform::flush_on_exit(&out.file, nullptr, nullptr);
  if (const int err = platform::file_close(out.file)) {
    platform::runtime_error(platform::write_error_code(err));
  }
}

void block_output_abandon(BlockOutput& out) {
  out.pending = 0;
  platform::flush_on_exit(&out.file, nullptr, nullptr);
  if (!platform::file_is_open(out.file)) return;
  if (const int err = platform::file_close(out.file)) platform::runtime_error(err);
}

void block_output_erase(BlockOutput& out) {
  block_output_abandon(out);
  if (!out.created) return;
  out.created = false;
  if (const int err = platform::file_remove(out.path.data())) platform::runtime_error(err);
  forget_scratch(out);
}

void block_output_reset(BlockOutput& out) {
  block_output_abandon(out);
  forget_scratch(out);
  out.created = false;
  out.path.fill('\0');
}

void block_output_rename(BlockOutput& out, const char* to) {
  if (const int err = platform::file_rename(out.path.data(), to)) platform::runtime_error(err);
  forget_scratch(out);  // before the path names the renamed file
  remember_path(out, to);
}
