// The ways out of the program: the checked normal end and the unchecked end
// of a failing program. Both leave the terminal as it was found.
#include "platform/program_exit.h"

#include <cstdlib>
#include <unistd.h>

#include "platform/console.h"
#include "platform/fault_injection.h"
#include "platform/printer.h"

namespace platform {
namespace {

// Scratch files removed on the way out while named; nullptr: entry free.
// Read by a signal handler too: an entry changes in one store.
const char* volatile scratch_files[kExitScratchFiles] = {};

// Plain unlink, past the fault seam: this runs on the way out.
void remove_scratch_files() {
  for (const char* volatile& name : scratch_files) {
    if (name != nullptr) ::unlink(name);
    name = nullptr;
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
  for (const char* volatile& entry : scratch_files) {
    if (entry == nullptr || entry == name) {
      entry = name;
      return;
    }
  }
}

void keep_on_exit(const char* name) {
  for (const char* volatile& entry : scratch_files) {
    if (entry == name) entry = nullptr;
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

void program_end_for_signal(int sig) {
  remove_scratch_files();
  ::_exit(128 + sig);
}

}  // namespace platform
