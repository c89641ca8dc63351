// Console input: standard input read a buffer at a time on descriptor 0 and
// handed out one line at a time. On a terminal the program's own line
// editor turns keys into a line. Waiting for input is where a Ctrl-Break
// takes effect at once: SIGINT is blocked except inside the wait itself.
#include <poll.h>
#include <unistd.h>
#include <array>
#include <cerrno>
#include <csignal>

#include "platform/console.h"
#include "platform/console_internal.h"
#include "platform/printer.h"
#include "platform/program_records.h"
#include "platform/runtime_error.h"

namespace platform {
namespace {

constexpr std::size_t kInputBufferSize = 4096;
constexpr char kBackspace = 0x08;
constexpr char kDelete = 0x7F;
constexpr char kEscape = 0x1B;
constexpr char kEndOfText = 0x04;  // Ctrl-D
constexpr char kRubOut[] = "\b \b";

struct ConsoleInput {
  std::array<char, kInputBufferSize> bytes;  // read, not yet handed out
  std::size_t position = 0;                  // next byte to hand out
  std::size_t length = 0;                    // bytes held
  bool ended = false;                        // the end of input was met
  bool after_enter_cr = false;  // the editor's last key was a CR: an LF after it belongs to it
  // Continuation bytes still to drop of a character refused at the limit.
  std::size_t refused_tail = 0;

  bool operator==(const ConsoleInput&) const = default;
};

ConsoleInput input;
ProgramRecord input_entry(input, "input");

// Waits until standard input has bytes (or its end), ending the program at
// once for a Ctrl-Break that comes before or during the wait.
void wait_for_input() {
  sigset_t interrupt_only, before;
  sigemptyset(&interrupt_only);
  sigaddset(&interrupt_only, SIGINT);
  ::sigprocmask(SIG_BLOCK, &interrupt_only, &before);
  if (console_interrupt_pending()) {
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    console_check_interrupt();
  }
  struct pollfd wanted = {STDIN_FILENO, POLLIN, 0};
  // SIGINT can arrive only in here. Another signal (a window resize) wakes
  // the wait too: wait again, or the read would block with SIGINT blocked.
  while (::ppoll(&wanted, 1, nullptr, &before) < 0 && errno == EINTR &&
         !console_interrupt_pending()) {
  }
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
  console_check_interrupt();
}

// Refills the input buffer; false at the end of input. A failed read is a
// run-time error.
bool fill_input() {
  for (;;) {
    wait_for_input();
    ssize_t got = ::read(STDIN_FILENO, input.bytes.data(), input.bytes.size());
    if (got > 0) {
      input.position = 0;
      input.length = static_cast<std::size_t>(got);
      return true;
    }
    if (got == 0) return false;
    if (errno != EINTR && errno != EAGAIN) runtime_error(errno);
  }
}

// Next input byte into c; false at the end of input. Before the program
// waits, everything written so far is shown, the printout complete too;
// while typed-ahead lines are at hand nothing waits, and the output goes
// on collecting into large writes.
bool next_byte(char& c) {
  if (input.position == input.length) {
    printer_flush();
    console_flush();
    if (!fill_input()) return false;
  }
  c = input.bytes[input.position++];
  return true;
}

// A line from a pipe or a file: kept up to the limit, the rest discarded.
bool read_plain_line(char* line, std::size_t& length) {
  std::size_t seen = 0;  // bytes of the line, kept or not
  char last = '\0';
  char c;
  for (;;) {
    if (!next_byte(c)) {
      input.ended = true;
      return seen > 0;  // a last line without LF is still a line
    }
    if (c == '\n') {
      if (last == '\r' && seen <= kConsoleLineMax) --length;
      return true;
    }
    if (length < kConsoleLineMax) line[length++] = c;
    ++seen;
    last = c;
  }
}

// An escape sequence (a cursor key, say) that arrived with its Esc: skipped,
// so only a lone Esc clears the line.
bool skip_escape_sequence() {
  if (input.position == input.length) return false;
  char introducer = input.bytes[input.position];
  if (introducer != '[' && introducer != 'O') return false;
  ++input.position;
  if (introducer == 'O') {
    if (input.position < input.length) ++input.position;
    return true;
  }
  while (input.position < input.length) {
    unsigned char c = static_cast<unsigned char>(input.bytes[input.position++]);
    if (c >= 0x40 && c <= 0x7E) break;  // the final byte
  }
  return true;
}

bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The bytes of the UTF-8 character that c begins: 1 for ASCII, and for a
// byte that begins none.
std::size_t character_size(char c) {
  const unsigned char b = static_cast<unsigned char>(c);
  if (b >= 0xF0 && b < 0xF8) return 4;
  if (b >= 0xE0 && b < 0xF0) return 3;
  if (b >= 0xC0 && b < 0xE0) return 2;
  return 1;
}

// The bytes of the last character of line[0..length): a whole UTF-8
// character, or one byte where the bytes make none.
std::size_t last_character_size(const char* line, std::size_t length) {
  std::size_t size = 1;
  while (size < length && size < 4 && is_continuation(line[length - size])) ++size;
  return size > 1 && character_size(line[length - size]) == size ? size : 1;
}

// A control byte kept in the line (a Tab) shows as a caret and a letter,
// "^I": two columns that the program knows of, where the terminal would
// have moved the cursor by a width it does not tell.
bool is_shown_as_caret(char c) { return static_cast<unsigned char>(c) < 0x20; }

// Echoes a byte taken into the line.
void echo_byte(char c) {
  if (is_shown_as_caret(c)) {
    const char caret[2] = {'^', static_cast<char>(c + 0x40)};
    console_write(std::string_view(caret, 2));
  } else {
    console_write(std::string_view(&c, 1));
  }
}

// Removes the last character typed, and the columns its echo took.
void rub_out_character(const char* line, std::size_t& length) {
  const std::size_t size = last_character_size(line, length);
  length -= size;
  console_write(kRubOut);
  if (size == 1 && is_shown_as_caret(line[length])) console_write(kRubOut);
}

// The line editor: echo, Backspace, Esc, Enter; a UTF-8 character is one
// character to Backspace and Esc, while the limit counts bytes. A character
// whose bytes go beyond the limit rings the bell and is not taken. Of the
// control keys only Tab is taken, kept as its byte and echoed as "^I".
bool read_edited_line(char* line, std::size_t& length) {
  char c;
  for (;;) {
    if (!next_byte(c)) {
      input.ended = true;
      return length > 0;
    }
    bool after_cr = input.after_enter_cr;
    input.after_enter_cr = false;
    if (input.refused_tail > 0 && is_continuation(c)) {
      --input.refused_tail;
      continue;
    }
    input.refused_tail = 0;
    if (c == '\r' || c == '\n') {
      if (c == '\n' && after_cr) continue;  // CR LF from a paste is one Enter
      input.after_enter_cr = c == '\r';
      console_line_end();
      return true;
    }
    if (c == kBackspace || c == kDelete) {
      if (length > 0) rub_out_character(line, length);
    } else if (c == kEscape) {
      if (skip_escape_sequence()) continue;
      while (length > 0) rub_out_character(line, length);
    } else if (c == kEndOfText) {
      if (length == 0) {
        input.ended = true;
        return false;
      }
    } else if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
      // Other control keys type nothing.
    } else if (length + character_size(c) > kConsoleLineMax) {
      input.refused_tail = character_size(c) - 1;
      console_write("\a");
    } else {
      line[length++] = c;
      echo_byte(c);
    }
  }
}

}  // namespace

bool console_read_key(char& key) {
  console_check_interrupt();
  if (input.ended) return false;
  input.refused_tail = 0;
  for (;;) {
    if (!next_byte(key)) {
      input.ended = true;
      return false;
    }
    const bool after_cr = input.after_enter_cr;
    input.after_enter_cr = key == '\r';
    if (key == '\n' && after_cr) continue;  // CR LF is one Enter
    if (key == kEscape && skip_escape_sequence()) continue;
    return true;
  }
}

bool console_read_line(char* line, std::size_t& length) {
  length = 0;
  console_check_interrupt();
  if (input.ended) return false;
  // The prompt is shown before its answer is taken, one typed ahead too:
  // what is written elsewhere meanwhile (a print command's printout on
  // the same screen) must not come before it.
  console_flush();
  return console_input_is_terminal() ? read_edited_line(line, length)
                                     : read_plain_line(line, length);
}

}  // namespace platform
