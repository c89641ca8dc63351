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

void write_fault_count() {
#ifdef ORVANE_FAULT_INJECTION
  fault_write_count();
#endif
}

}  // namespace

void program_exit(int status) {
  console_flush();
  printer_close();
  write_fault_count();
  console_restore();
  std::exit(status);
}

void program_end_at_once(int status) {
  console_flush_unchecked();
  printer_flush_unchecked();
  write_fault_count();
  console_restore();
  ::_exit(status);
}

}  // namespace platform
