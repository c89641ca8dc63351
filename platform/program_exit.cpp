// The ways out of the program: the checked normal end and the unchecked end
// of a failing program. Both leave the terminal as it was found.
#include "platform/program_exit.h"

#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "platform/console.h"
#include "platform/fault_injection.h"
#include "platform/printer.h"
#include "platform/runtime_error.h"

namespace platform {
namespace {

// A scratch file removed on the way out while named. A signal handler reads
// the list too: an entry's name is written whole before the one store that
// names it, and forgetting it is one store.
struct ScratchFile {
  volatile std::sig_atomic_t named = 0;
  char name[kExitScratchNameMax + 1] = {};
};
ScratchFile scratch_files[kExitScratchFiles];

// Plain unlink, past the fault seam: this runs on the way out.
void remove_scratch_files() {
  for (ScratchFile& entry : scratch_files) {
    if (entry.named != 0) ::unlink(entry.name);
    entry.named = 0;
  }
}

bool ending = false;  // the failing way out has begun: a second failure only ends

void write_fault_count() {
#ifdef ORVANE_FAULT_INJECTION
  fault_write_count();
#endif
}

}  // namespace

void remove_on_exit(const char* name) {
  const std::size_t length = std::strlen(name);
  if (length > kExitScratchNameMax) runtime_error(ENAMETOOLONG);
  ScratchFile* free_entry = nullptr;
  for (ScratchFile& entry : scratch_files) {
    if (entry.named == 0) {
      if (free_entry == nullptr) free_entry = &entry;
    } else if (std::strcmp(entry.name, name) == 0) {
      return;  // named already
    }
  }
  if (free_entry == nullptr) runtime_error(EMFILE);
  std::memcpy(free_entry->name, name, length + 1);
  std::atomic_signal_fence(std::memory_order_seq_cst);  // the name before the mark
  free_entry->named = 1;
}

void keep_on_exit(const char* name) {
  for (ScratchFile& entry : scratch_files) {
    if (entry.named != 0 && std::strcmp(entry.name, name) == 0) entry.named = 0;
  }
}

void program_exit(int status) {
  remove_scratch_files();
  console_flush();
  printer_close();
  write_fault_count();
  console_restore();
  std::exit(status);
}

void program_end_at_once(int status) {
  if (ending) ::_exit(status);  // a failure on the way out: the rest is done already or cannot be
  ending = true;
  remove_scratch_files();
  console_flush_unchecked();
  printer_flush_unchecked();
  write_fault_count();
  console_restore();
  ::_exit(status);
}

void remove_scratch_files_for_signal() { remove_scratch_files(); }

void program_end_for_signal(int sig) {
  remove_scratch_files();
  ::_exit(128 + sig);
}

}  // namespace platform
