// The printer "LPT1": a file opened for appending, or a print command fed
// through a pipe, opened at the first printed character and buffered. Each
// move of the buffer is checked where the bytes leave the program.
#include "platform/printer.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "platform/files.h"
#include "platform/runtime_error.h"

namespace platform {
namespace {

constexpr std::size_t kPrinterBufferSize = 4096;
constexpr char kDefaultPrinter[] = "LPT1";

struct Printer {
  std::array<char, kPrinterBufferSize> pending;  // printed, not yet moved
  std::size_t pending_length = 0;
  bool open = false;
  FileHandle file;                // the printer file, when not a command
  std::FILE* command = nullptr;   // the print command's pipe, when ORVANE_PRINTER is "|..."
};

Printer printer;

void open_printer() {
  const char* name = printer_name();
  if (name[0] == '|') {
    printer.command = ::popen(name + 1, "w");
    if (printer.command == nullptr) runtime_error(kErrorPrinterOpen);
  } else if (file_open_append(printer.file, name) != 0) {
    runtime_error(kErrorPrinterOpen);
  }
  printer.open = true;
}

// Moves some of bytes[0..n) to the device; false when it refused them.
bool move_some(const char* bytes, std::size_t n, std::size_t& moved) {
  if (printer.command == nullptr) return file_write(printer.file, bytes, n, moved) == 0 && moved > 0;
  ssize_t put;
  do {
    put = ::write(::fileno(printer.command), bytes, n);
  } while (put < 0 && errno == EINTR);
  moved = put > 0 ? static_cast<std::size_t>(put) : 0;
  return put > 0;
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

FileIdentity printer_identity() {
  if (printer.open) return printer.command == nullptr ? file_identity(printer.file) : FileIdentity{};
  const char* name = printer_name();
  return name[0] == '|' ? FileIdentity{} : file_identity(name);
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

void printer_flush_unchecked() { move_pending(false); }

void printer_close() {
  if (!printer.open) return;
  move_pending(true);
  printer.open = false;
  if (printer.command != nullptr) {
    // A print command that fails has not printed what it was given.
    int status = ::pclose(printer.command);
    printer.command = nullptr;
    if (status != 0) runtime_error(kErrorPrinterWrite);
  } else if (file_close(printer.file) != 0) {
    runtime_error(kErrorPrinterWrite);
  }
}

}  // namespace platform
