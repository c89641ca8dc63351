// The ways out of the program: the checked normal end and the unchecked end
// of a failing program. Both leave the terminal as it was found.
#include "platform/program_exit.h"

#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/console.h"
#include "platform/fault_injection.h"
#include "platform/printer.h"
#include "platform/runtime_error.h"

namespace platform {
namespace {

bool ending = false;  // the failing way out has begun: a second failure only ends

void write_fault_count() {
#ifdef ORVANE_FAULT_INJECTION
  fault_write_count();
#endif
}

}  // namespace

void remove_on_exit(const char* name) {
  if (std::strlen(name) > kExitScratchNameMax) runtime_error(ENAMETOOLONG);
  if (const int err = scratch_file_name(name)) runtime_error(err);
}

void keep_on_exit(const char* name) { scratch_file_forget(name); }

void program_exit(int status) {
  scratch_files_remove();
  console_flush();
  printer_close();
  write_fault_count();
  console_restore();
  std::exit(status);
}

void program_end_at_once(int status) {
  if (ending) ::_exit(status);  // a failure on the way out: the rest is done already or cannot be
  ending = true;
  scratch_files_remove();
  console_flush_unchecked();
  printer_flush_unchecked();
  write_fault_count();
  console_restore();
  ::_exit(status);
}

}  // namespace platform
