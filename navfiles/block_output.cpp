#include "navfiles/block_output.h"

#include <cerrno>
#include <cstring>

#include "platform/memory.h"
#include "platform/runtime_error.h"
#include "platform/scratch_files.h"

namespace {

void set_name(OutputName& to, const char* name) {
  to.fill('\0');
  std::strncpy(to.data(), name, to.size() - 1);
}

// Creates out.path new with mode (the bits of the file replaced).
void create_new(BlockOutput& out, int mode) {
  out.pending = 0;
  out.complete = false;
  if (const int err = platform::file_create_new(out.file, out.path.data(), false, mode)) {
    platform::runtime_error(platform::write_error_code(err));
  }
  out.created = true;
  // The buffer's memory at once, not a fault a page as the first blocks
  // fill it.
  platform::memory_populate(out.buffer->data(), out.buffer->size());
}

}  // namespace

OutputName replacement_name(const char* name) {
  OutputName replacement;
  set_name(replacement, name);
  const std::size_t length = std::strlen(replacement.data());
  std::strncat(replacement.data(), kReplacementSuffix, replacement.size() - 1 - length);
  return replacement;
}

OutputName replaced_file(const char* name) {
  const platform::OutputTarget target = platform::output_target(name);
  OutputName file;
  set_name(file, target.err == 0 && target.kind == platform::OutputKind::file ? target.path.data()
                                                                              : name);
  return file;
}

void block_output_create_replacement(BlockOutput& out, const char* name) {
  const platform::OutputTarget target = platform::output_target(name);
  if (target.err != 0) platform::runtime_error(target.err);
  if (target.kind == platform::OutputKind::folder) platform::runtime_error(EISDIR);
  if (target.kind != platform::OutputKind::file) platform::runtime_error(EEXIST);
  int mode = platform::kDefaultFileMode;
  const int err = platform::file_replaceable(target.path.data(), mode);
  if (err != 0 && err != ENOENT) platform::runtime_error(err);
  set_name(out.target, target.path.data());
  out.path = replacement_name(target.path.data());
  // A scratch file, named for removal before it exists: a signal the
  // moment after the create must not leave it.
  if (const int err = platform::scratch_file_name(out.path.data())) platform::runtime_error(err);
  create_new(out, mode);
}

void block_output_create_temporary(BlockOutput& out, const char* name) {
  set_name(out.target, "");
  set_name(out.path, name);
  create_new(out, platform::kDefaultFileMode);
}

void block_output_place(BlockOutput& out, std::array<std::uint8_t, kBlockBytes>& block,
                        std::uint16_t& slot, std::uint16_t entries_per_block,
                        const std::uint8_t* entry, std::size_t width) {
  ++slot;
  if (slot > entries_per_block) {
    block_output_put(out, block);
    slot = 1;
  }
  std::memcpy(block.data() + width * (slot - 1), entry, width);
}

void block_output_put_last(BlockOutput& out, std::array<std::uint8_t, kBlockBytes>& block,
                           std::uint16_t slot, std::size_t width) {
  const std::size_t filled = width * slot;
  std::memset(block.data() + filled, 0, kBlockBytes - filled);
  block_output_put(out, block);
}

void block_output_put(BlockOutput& out, const std::array<std::uint8_t, kBlockBytes>& block) {
  if (out.pending == out.buffer->size()) block_output_flush(out);
  std::memcpy(out.buffer->data() + out.pending, block.data(), kBlockBytes);
  out.pending += kBlockBytes;
}

void block_output_flush(BlockOutput& out) {
  if (out.pending == 0 || !platform::file_is_open(out.file)) return;
  std::size_t moved = 0;
  const int err = platform::file_write(out.file, out.buffer->data(), out.pending, moved);
  const std::size_t asked = out.pending;
  out.pending = 0;
  if (err != 0) platform::runtime_error(platform::write_error_code(err));
  if (moved < asked) platform::runtime_error(platform::kErrorDiskFull);
}

bool block_output_writing(const BlockOutput& out) {
  return platform::file_is_open(out.file) && !out.complete;
}

void block_output_complete(BlockOutput& out) {
  if (!block_output_writing(out)) return;
  block_output_flush(out);
  if (out.target[0] != '\0') {
    out.complete = true;  // synced and closed when committed
    return;
  }
  if (const int err = platform::file_close(out.file)) {
    platform::runtime_error(platform::write_error_code(err));
  }
  out.created = false;  // a temporary: its user removes it
}

void block_output_seal(BlockOutput& out) {
  if (!out.complete || !platform::file_is_open(out.file)) return;
  // On the disk before it takes its name: a power cut after the command
  // cannot leave the name on an empty or short file.
  if (const int err = platform::file_sync(out.file))
    platform::runtime_error(platform::write_error_code(err));
  if (const int err = platform::file_close(out.file))
    platform::runtime_error(platform::write_error_code(err));
}

bool block_output_rename(const BlockOutput& out, platform::ScratchRename& rename) {
  if (!out.complete) return false;
  rename = {out.path.data(), out.target.data()};
  return true;
}

void block_output_committed(BlockOutput& out) {
  // Renamed, and with that no longer a scratch file: the way out leaves it
  // to its name.
  out.complete = false;
  out.created = false;  // the file is no longer this output's to remove
}

void block_output_erase(BlockOutput& out) {
  out.pending = 0;
  out.complete = false;
  if (platform::file_is_open(out.file)) {
    if (const int err = platform::file_close(out.file)) platform::runtime_error(err);
  }
  if (!out.created) return;
  out.created = false;
  if (const int err = platform::file_remove(out.path.data())) platform::runtime_error(err);
  if (out.target[0] != '\0') platform::scratch_file_forget(out.path.data());
}

void block_output_release(BlockOutput& out) {
  if (platform::file_is_open(out.file)) platform::file_close(out.file);
  if (out.created && out.target[0] != '\0') platform::scratch_file_forget(out.path.data());
}
