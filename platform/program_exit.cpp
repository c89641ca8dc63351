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

const char* scratch_file = nullptr;  // removed on the way out while named

// Plain unlink, past the fault seam: this runs on the way out.
void remove_scratch_file() {
  if (scratch_file != nullptr) ::unlink(scratch_file);
  scratch_file = nullptr;
}

void write_fault_count() {
#ifdef ORVANE_FAULT_INJECTION
  fault_write_count();
#endif
}

}  // namespace

void remove_on_exit(const char* name) { scratch_file = name; }

void program_exit(int status) {
  remove_scratch_file();
  console_flush();
  printer_close();
  write_fault_count();
  console_restore();
  std::exit(status);
}

void program_end_at_once(int status) {
  remove_scratch_file();
  console_flush_unchecked();
  printer_flush_unchecked();
  write_fault_count();
  console_restore();
  ::_exit(status);
}

}  // namespace platform
