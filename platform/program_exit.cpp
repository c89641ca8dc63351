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

// Buffered outputs whose pending bytes the failing way out moves to disk.
struct ExitOutput {
  FileHandle* file = nullptr;         // nullptr: entry free
  const std::uint8_t* data = nullptr;
  const std::size_t* pending = nullptr;
};
ExitOutput exit_outputs[kExitOutputs];

// Plain writes, past the fault seam and unchecked: the program is already
// failing, and whatever reaches the disk is kept.
void flush_exit_outputs() {
  for (ExitOutput& out : exit_outputs) {
    if (out.file == nullptr || out.file->fd < 0) continue;
    std::size_t done = 0;
    while (done < *out.pending) {
      const ssize_t n = ::write(out.file->fd, out.data + done, *out.pending - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    out = ExitOutput{};
  }
}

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

void flush_on_exit(FileHandle* file, const std::uint8_t* data, const std::size_t* pending) {
  ExitOutput* free_entry = nullptr;
  for (ExitOutput& out : exit_outputs) {
    if (out.file == file) {
      out = data == nullptr ? ExitOutput{} : ExitOutput{file, data, pending};
      return;
    }
    if (out.file == nullptr && free_entry == nullptr) free_entry = &out;
  }
  if (data != nullptr && free_entry != nullptr) *free_entry = ExitOutput{file, data, pending};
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
  flush_exit_outputs();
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
