// The list of scratch files, read by the ways out and by a fatal signal's
// handler.
#include "platform/scratch_files.h"

#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/fatal_signals.h"

namespace platform {
namespace {

// The list: entry i is a file to remove while named[i] is 1. The marks lie
// together, apart from the long names, so that looking through the list
// touches one page of memory, a name's page only once a name is there; no
// initializers, so that static storage zeroes it with nothing to run.
struct ScratchList {
  volatile std::sig_atomic_t named[kScratchFiles];
  char names[kScratchFiles][kScratchNameMax + 1];  // each zero-terminated
};
ScratchList scratch_files;

}  // namespace

int scratch_file_name(const char* name) {
  const std::size_t length = std::strlen(name);
  if (length > kScratchNameMax) return ENAMETOOLONG;
  std::size_t free_entry = kScratchFiles;
  for (std::size_t i = 0; i < kScratchFiles; ++i) {
    if (scratch_files.named[i] == 0) {
      if (free_entry == kScratchFiles) free_entry = i;
    } else if (std::strcmp(scratch_files.names[i], name) == 0) {
      return 0;  // named already
    }
  }
  if (free_entry == kScratchFiles) return EMFILE;
  std::memcpy(scratch_files.names[free_entry], name, length + 1);
  std::atomic_signal_fence(std::memory_order_seq_cst);  // the name before the mark
  scratch_files.named[free_entry] = 1;
  return 0;
}

void scratch_file_forget(const char* name) {
  for (std::size_t i = 0; i < kScratchFiles; ++i) {
    if (scratch_files.named[i] != 0 && std::strcmp(scratch_files.names[i], name) == 0)
      scratch_files.named[i] = 0;
  }
}

void scratch_files_remove() {
  for (std::size_t i = 0; i < kScratchFiles; ++i) {
    if (scratch_files.named[i] == 0) continue;
    ::unlink(scratch_files.names[i]);
    scratch_files.named[i] = 0;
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

namespace {

// True when the folder of renames[i]'s target is that of an earlier one.
bool folder_synced_before(std::span<const ScratchRename> renames, std::size_t i) {
  if (i == 0) return false;  // nothing before the first
  const FileIdentity folder = folder_identity_of(renames[i].target);
  for (std::size_t j = 0; j < i; ++j)
    if (same_file(folder, folder_identity_of(renames[j].target))) return true;
  return false;
}

}  // namespace

CommitResult scratch_files_commit(std::span<const ScratchRename> renames) {
  CommitResult result;
  if (renames.empty()) return result;
  hold_signals();
  for (; result.renamed < renames.size(); ++result.renamed) {
    const ScratchRename& r = renames[result.renamed];
    if (const int err = scratch_file_commit(r.name, r.target)) {
      result.err = err;
      result.failed = result.renamed;
      break;
    }
  }
  release_signals();
  if (result.err != 0) return result;
  for (std::size_t i = 0; i < renames.size(); ++i) {
    if (folder_synced_before(renames, i)) continue;
    if (const int err = folder_sync_of(renames[i].target)) return {err, renames.size(), i, true};
  }
  return result;
}

}  // namespace platform
