// The printer "LPT1": a file opened for appending, or a print command fed
// through a pipe, opened at the first printed character and buffered. Each
// move of the buffer is checked where the bytes leave the program.
#include "platform/printer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "platform/console_internal.h"
#include "platform/files.h"
#include "platform/program_records.h"
#include "platform/runtime_error.h"

extern char** environ;

namespace platform {
namespace {

constexpr std::size_t kPrinterBufferSize = 65536;  // a listing moves in a few large requests
constexpr char kDefaultPrinter[] = "LPT1";

struct Printer {
  std::array<char, kPrinterBufferSize> pending;  // printed, not yet moved
  std::size_t pending_length = 0;
  bool open = false;
  FileHandle file;     // the printer file, or the pipe to the print command
  pid_t command = -1;  // the print command, when ORVANE_PRINTER is "|..."; else -1

  bool operator==(const Printer&) const = default;
};

Printer printer;
// A printer still open sends its printout first, as at the end of a command.
ProgramRecord printer_entry(printer, "printer", printer_close);

// Starts "sh -c command" reading from a pipe whose other end becomes the
// printer; false when it cannot be started.
bool start_command(const char* command) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
  // The program ignores SIGPIPE and SIGXFSZ for its own writes; the print
  // command gets them as any command does (a "| head" ends its writer
  // quietly), and no signal blocked.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults, none;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGXFSZ);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  char sh[] = "sh", dash_c[] = "-c";
  char* argv[] = {sh, dash_c, const_cast<char*>(command), nullptr};
  const int err = ::posix_spawn(&printer.command, "/bin/sh", &actions, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  ::close(ends[0]);
  if (err != 0) {
    ::close(ends[1]);
    printer.command = -1;
    return false;
  }
  printer.file.fd = ends[1];
  return true;
}

void open_printer() {
  const char* name = printer_name();
  if (name[0] == '|') {
    if (!start_command(name + 1)) runtime_error(kErrorPrinterOpen);
  } else if (file_open_append(printer.file, name) != 0) {
    runtime_error(kErrorPrinterOpen);
  }
  printer.open = true;
}

// Moves some of bytes[0..n) to the device; false when it refused them.
bool move_some(const char* bytes, std::size_t n, std::size_t& moved) {
  return file_write(printer.file, bytes, n, moved) == 0 && moved > 0;
}

// Waits for the print command to end; true when it ended well. A Ctrl-Break
// while it runs on ends the program at once.
bool command_ended_well() {
  int status = 0;
  pid_t ended;
  for (;;) {
    ended = ::waitpid(printer.command, &status, 0);
    if (ended >= 0 || errno != EINTR) break;
    console_check_interrupt();
  }
  printer.command = -1;
  return ended >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Moves the pending printout; on failure the rest is dropped and, when
// checked, the run-time error report ends the program.
void move_pending(bool checked) {
  std::size_t done = 0;
  while (done < printer.pending_length) {
    std::size_t moved;
    if (!move_some(printer.pending.data() + done, printer.pending_length - done, moved)) {
      printer.pending_length = 0;
      if (checked) runtime_error(kErrorPrinterWrite);
      return;
    }
    done += moved;
  }
  printer.pending_length = 0;
}

}  // namespace

const char* printer_name() {
  const char* name = std::getenv("ORVANE_PRINTER");
  return name == nullptr || *name == '\0' ? kDefaultPrinter : name;
}

FilePlace printer_place() {
  FilePlace place;
  if (printer.open) {
    if (printer.command < 0) place.file = file_identity(printer.file);
    return place;
  }
  const char* name = printer_name();
  return name[0] == '|' ? place : file_place(name);
}

void printer_write(std::string_view text) {
  if (text.empty()) return;
  if (!printer.open) open_printer();
  while (!text.empty()) {
    if (printer.pending_length == printer.pending.size()) move_pending(true);
    std::size_t room = printer.pending.size() - printer.pending_length;
    std::size_t n = text.size() < room ? text.size() : room;
    std::memcpy(printer.pending.data() + printer.pending_length, text.data(), n);
    printer.pending_length += n;
    text.remove_prefix(n);
  }
}

void printer_flush() { move_pending(true); }

void printer_flush_unchecked() {
  // The program is ending: a device or a pipe that takes no more must not
  // hold it, so what does not go at once is dropped.
  if (printer.file.fd >= 0) {
    const int flags = ::fcntl(printer.file.fd, F_GETFL);
    if (flags >= 0) ::fcntl(printer.file.fd, F_SETFL, flags | O_NONBLOCK);
  }
  move_pending(false);
}

void printer_close() {
  if (!printer.open) return;
  move_pending(true);
  printer.open = false;
  const int closed = file_close(printer.file);
  // A print command that fails has not printed what it was given.
  if (printer.command >= 0 && !command_ended_well()) runtime_error(kErrorPrinterWrite);
  if (closed != 0) runtime_error(kErrorPrinterWrite);
}

}  // namespace platform
