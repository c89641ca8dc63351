// Console output and the console's terminal: standard output through one
// fixed buffer, moved when full, before input is read and at the end. Every
// move is checked; a failure is the run-time error report. Control sequences
// go out only when standard output is a terminal with a usable TERM.
#include "platform/console.h"

#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "platform/console_internal.h"
#include "platform/fatal_signals.h"
#include "platform/fault_injection.h"
#include "platform/program_exit.h"
#include "platform/program_records.h"
#include "platform/runtime_error.h"
#include "platform/standard_streams.h"

namespace platform {
namespace {

// A listing moves in a few large requests, each ending where a piece of
// kOutputChunk does in the output as a whole: a file takes whole aligned
// pieces in fewer of the kernel's steps than pieces that straddle them
// (after a prompt moved alone, every later piece would). The room past a
// piece holds the rest of a line built in place that crosses its end.
constexpr std::size_t kOutputChunk = 65536;
constexpr std::size_t kOutputRoom = 4096;
constexpr char kColour[] = "\x1b[0;1;33;40m";      // yellow on black
constexpr char kMonochrome[] = "\x1b[0;1;37;40m";  // bright white on black
constexpr char kClearHome[] = "\x1b[2J\x1b[H";
constexpr char kResetAttributes[] = "\x1b[0m";
constexpr char kReverseOn[] = "\x1b[7m";
constexpr char kReverseOff[] = "\x1b[27m";  // leaves the colour as it is
constexpr char kEraseLine[] = "\r\x1b[K";
constexpr int kUnknownWindowRows = 24;

// What the program writes: a program-wide record, reset with the others.
struct ConsoleOutput {
  // Written, not yet moved: between moves, pending_length + moved %
  // kOutputChunk stays at most kOutputChunk, which leaves kOutputRoom free.
  std::array<char, kOutputChunk + kOutputRoom> pending;
  std::size_t pending_length = 0;
  std::uint64_t moved = 0;          // bytes moved to standard output since the start
  bool at_line_start = true;        // nothing written since the last line end
  std::uint64_t lines_written = 0;  // line ends written since the start, counted when interactive

  bool operator==(const ConsoleOutput&) const = default;
};

// The terminal as console_start found and set it, the process's until
// console_restore: no reset of the program's records changes it.
struct ConsoleTerminal {
  bool coloured = false;         // the colour was set; reset at restore
  bool sequences = false;        // standard output is a terminal that takes control sequences
  bool output_terminal = false;  // standard output is a terminal
  int window_rows = kUnknownWindowRows;  // the window's rows when last asked
  bool editor_mode = false;       // stdin's terminal settings changed; saved_termios restores
  struct termios saved_termios;   // standard input's settings as found
  struct termios editor_termios;  // the line editor's settings, set again after a stop
};

ConsoleOutput console;
ConsoleTerminal terminal;
// Output still pending goes before the reset.
ProgramRecord console_entry(console, "console", console_flush);
volatile std::sig_atomic_t interrupt_arrived = 0;
// Set when the window changed size (and at start): its rows are asked
// again at the next need, never per line.
volatile std::sig_atomic_t window_resized = 1;

void on_interrupt(int) { interrupt_arrived = 1; }

void on_window_resize(int) { window_resized = 1; }

// Continued after a stop (Ctrl-Z, then fg): the shell has put the terminal
// back to its own settings, so the line editor and the pager would get
// whole lines with the kernel's echo; their settings are set again.
void on_continue(int) {
  const int saved_errno = errno;
  if (terminal.editor_mode) ::tcsetattr(STDIN_FILENO, TCSANOW, &terminal.editor_termios);
  errno = saved_errno;
}

// Writes bytes straight to standard output, ignoring failures.
void write_quietly(const char* bytes, std::size_t n) {
  while (n > 0) {
    ssize_t put = ::write(STDOUT_FILENO, bytes, n);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return;
    bytes += put;
    n -= static_cast<std::size_t>(put);
  }
}

// Moves the first count bytes of the pending output, the rest to the
// front; on failure all of it is dropped and, when checked, the run-time
// error report ends the program.
void move_first(std::size_t count, bool checked) {
  std::size_t done = 0;
  while (done < count) {
    ssize_t put = ::write(STDOUT_FILENO, console.pending.data() + done, count - done);
    if (put > 0) {
      done += static_cast<std::size_t>(put);
      continue;
    }
    if (put < 0 && errno == EINTR) {
      // A Ctrl-Break while standard output is blocked ends the program at
      // once; on the way out nothing more is waited for.
      if (checked) {
        console_check_interrupt();
        continue;
      }
      console.pending_length = 0;
      return;
    }
    int code = put == 0 ? kErrorDiskFull : write_error_code(errno);
    console.pending_length = 0;
    if (checked) runtime_error(code);
    return;
  }
  console.moved += count;
  console.pending_length -= count;
  std::memmove(console.pending.data(), console.pending.data() + count, console.pending_length);
}

// Moves all the pending output.
void move_pending(bool checked) { move_first(console.pending_length, checked); }

// Bytes the pending output lacks to end where a piece does.
std::size_t room_in_chunk() {
  return kOutputChunk - (console.moved % kOutputChunk) - console.pending_length;
}

// After text came into the pending output: moves it up to the end of a
// piece it reaches.
void move_whole_chunk(bool checked) {
  const std::size_t in_chunk = kOutputChunk - console.moved % kOutputChunk;
  if (console.pending_length >= in_chunk) move_first(in_chunk, checked);
}

void append(std::string_view text, bool checked) {
  if (text.empty()) return;
  // Only the pager reads the count: a pipe or a file does not pay for it.
  if (terminal.editor_mode && terminal.output_terminal) {
    console.lines_written += static_cast<std::uint64_t>(std::count(text.begin(), text.end(), '\n'));
  }
  console.at_line_start = text.back() == '\n';
  while (!text.empty()) {
    const std::size_t n = std::min(text.size(), room_in_chunk());
    std::memcpy(console.pending.data() + console.pending_length, text.data(), n);
    console.pending_length += n;
    text.remove_prefix(n);
    move_whole_chunk(checked);
  }
}

bool term_is_monochrome(std::string_view term) {
  return term.ends_with("-m") || term.ends_with("mono");
}

// A termination signal ends the program from its handler, as a Ctrl-Break
// would at its next console operation: the terminal is put back first.
void restore_terminal_for_signal() {
  if (terminal.editor_mode) ::tcsetattr(STDIN_FILENO, TCSANOW, &terminal.saved_termios);
  if (terminal.coloured) write_quietly(kResetAttributes, sizeof kResetAttributes - 1);
}

// The line editor's mode: bytes one at a time without kernel echo or
// editing; Ctrl-C stays a signal.
void enter_editor_mode() {
  if (!::isatty(STDIN_FILENO) || ::tcgetattr(STDIN_FILENO, &terminal.saved_termios) != 0) return;
  struct termios raw = terminal.saved_termios;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | IEXTEN);
  raw.c_lflag |= ISIG;
  raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (::tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) return;
  terminal.editor_termios = raw;
  terminal.editor_mode = true;
}

}  // namespace

bool console_interrupt_pending() { return interrupt_arrived != 0; }

void console_check_interrupt() {
  if (interrupt_arrived == 0) return;
  console_write_unchecked("^C\r\n");
  program_end_at_once(255);
}

bool console_input_is_terminal() { return terminal.editor_mode; }

void console_start() {
  // SIGPIPE ignored and SIGINT caught first: neither is then a fatal
  // signal's to end the program.
  std::signal(SIGPIPE, SIG_IGN);
  catch_signal(SIGINT, on_interrupt, false);  // a waiting call must return
  catch_fatal_signals(FatalSignalEnding::kExitStatus, restore_terminal_for_signal);
#ifdef ORVANE_FAULT_INJECTION
  fault_configure_from_environment();
#endif
  const char* term = std::getenv("TERM");
  terminal.output_terminal = standard_output_is_terminal();
  terminal.sequences = terminal.output_terminal && term != nullptr && *term != '\0' &&
                       std::strcmp(term, "dumb") != 0;
  if (terminal.sequences) {
    const char* no_colour = std::getenv("NO_COLOR");
    if (no_colour == nullptr || *no_colour == '\0') {
      append(term_is_monochrome(term) ? kMonochrome : kColour, true);
      terminal.coloured = true;
    }
    append(kClearHome, true);
    move_pending(true);
  }
  console.at_line_start = true;
  enter_editor_mode();
  if (terminal.editor_mode) catch_signal(SIGCONT, on_continue, true);
  // SA_RESTART: no read or write needs to see a resize; the pager asks the
  // rows again at its next decision, and the wait for input waits on.
  if (console_is_interactive()) catch_signal(SIGWINCH, on_window_resize, true);
}

bool console_is_interactive() { return terminal.output_terminal && terminal.editor_mode; }

int console_window_rows() {
  if (window_resized != 0) {
    window_resized = 0;
    struct winsize size;
    const bool known = ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0;
    terminal.window_rows = known ? size.ws_row : kUnknownWindowRows;
  }
  return terminal.window_rows;
}

void console_write_highlighted(std::string_view text) {
  if (terminal.sequences) console_write(kReverseOn);
  console_write(text);
  if (terminal.sequences) console_write(kReverseOff);
}

void console_erase_line(std::size_t columns) {
  if (terminal.sequences) {
    console_write(kEraseLine);
  } else {
    console_write("\r");
    for (std::size_t i = 0; i < columns; ++i) console_write(" ");
    console_write("\r");
  }
  console.at_line_start = true;
}

void console_write(std::string_view text) {
  console_check_interrupt();
  append(text, true);
}

void console_line_end() { console_write("\r\n"); }

char* console_reserve(std::size_t) {
  console_check_interrupt();
  return console.pending.data() + console.pending_length;
}

void console_commit(std::size_t length) {
  if (length == 0) return;
  const char* text = console.pending.data() + console.pending_length;
  if (terminal.editor_mode && terminal.output_terminal) {
    console.lines_written += static_cast<std::uint64_t>(std::count(text, text + length, '\n'));
  }
  console.at_line_start = text[length - 1] == '\n';
  console.pending_length += length;
  move_whole_chunk(true);
}

bool console_at_line_start() { return console.at_line_start; }

std::uint64_t console_lines_written() { return console.lines_written; }

bool console_is_terminal() { return terminal.output_terminal; }

void console_flush() {
  console_check_interrupt();
  move_pending(true);
}

void console_write_unchecked(std::string_view text) {
  append(text, false);
  move_pending(false);
}

void console_flush_unchecked() { move_pending(false); }

void console_restore() {
  move_pending(false);
  if (terminal.coloured) {
    write_quietly(kResetAttributes, sizeof kResetAttributes - 1);
    terminal.coloured = false;
  }
  if (terminal.editor_mode) {
    ::tcsetattr(STDIN_FILENO, TCSANOW, &terminal.saved_termios);
    terminal.editor_mode = false;
  }
}

}  // namespace platform
