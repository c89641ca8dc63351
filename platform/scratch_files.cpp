// The list of scratch files, read by the ways out and by a fatal signal's
// handler.
#include "platform/scratch_files.h"

#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace platform {
namespace {

// A scratch file, removed on the way out while named.
struct ScratchFile {
  volatile std::sig_atomic_t named = 0;  // 1 once name holds a file to remove
  char name[kScratchNameMax + 1] = {};   // zero-terminated
};
ScratchFile scratch_files[kScratchFiles];

}  // namespace

int scratch_file_name(const char* name) {
  const std::size_t length = std::strlen(name);
  if (length > kScratchNameMax) return ENAMETOOLONG;
  ScratchFile* free_entry = nullptr;
  for (ScratchFile& entry : scratch_files) {
    if (entry.named == 0) {
      if (free_entry == nullptr) free_entry = &entry;
    } else if (std::strcmp(entry.name, name) == 0) {
      return 0;  // named already
    }
  }
  if (free_entry == nullptr) return EMFILE;
  std::memcpy(free_entry->name, name, length + 1);
  std::atomic_signal_fence(std::memory_order_seq_cst);  // the name before the mark
  free_entry->named = 1;
  return 0;
}

void scratch_file_forget(const char* name) {
  for (ScratchFile& entry : scratch_files) {
    if (entry.named != 0 && std::strcmp(entry.name, name) == 0) entry.named = 0;
  }
}

void scratch_files_remove() {
  for (ScratchFile& entry : scratch_files) {
    if (entry.named != 0) ::unlink(entry.name);
    entry.named = 0;
  }
}

int scratch_file_create(FileHandle& f, const char* name, bool read_write, int mode) {
  if (const int err = scratch_file_name(name)) return err;
  const int err = file_create_new(f, name, read_write, mode);
  if (err != 0) scratch_file_forget(name);
  return err;
}

int scratch_file_commit(const char* name, const char* target) {
  if (const int err = file_rename(name, target)) return err;
  // Renamed first: until this line the way out finds nothing under name.
  scratch_file_forget(name);
  return 0;
}

int scratch_file_remove(const char* name) {
  if (const int err = file_remove(name)) return err;
  scratch_file_forget(name);
  return 0;
}

}  // namespace platform
