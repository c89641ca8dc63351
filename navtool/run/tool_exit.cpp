/*
 * Ends the run and words its messages. fail_system builds its text with system_message and goes
 * through fail, which abandons the outputs, warns and exits; finish commits them instead.
 * commit_outputs can itself end in fail, so this code and the output table call each other.
 */
#include "navtool/run/tool_exit.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "navtool/run/output_files.h"
#include "platform/standard_streams.h"

namespace navtool {

void warn(std::string_view message) {
  std::fflush(stdout);  // what was written before the trouble comes first
  std::fprintf(stderr, "navtool: %.*s\n", static_cast<int>(message.size()), message.data());
}

std::string warning_line(std::string_view message) {
  std::string line = "navtool: ";
  line += message;
  if (platform::standard_error_is_terminal()) platform::make_printable(line.data(), line.size());
  return line;
}

void fail(std::string_view message) {
  // After a commit that failed halfway, files already renamed stay in place; only work files still
  // marked created are removed.
  abandon_outputs();
  warn(message);
  std::exit(kExitTrouble);
}

std::string system_message(std::string_view name, std::string_view what, int err) {
  std::string message(name);
  message.append(": ").append(what).append(": ").append(std::strerror(err));
  return message;
}

void fail_system(std::string_view name, std::string_view what, int err) {
  fail(system_message(name, what, err));
}

int finish(int status) {
  commit_outputs();
  // commit_outputs copies the held bytes to stdout without checking fwrite; the flush and the
  // stream's lasting error flag show a loss here.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    const int err = errno;
    fail_system("standard output", "cannot write", err);
  }
  return status;
}

std::string shown_name(const std::string& name) { return name == "-" ? "stdin" : name; }

std::string shown_names(const std::vector<std::string>& names) {
  std::string shown;
  for (const std::string& name : names) {
    if (!shown.empty()) shown += ", ";
    shown += shown_name(name);
  }
  return shown;
}

std::string shown_output_name(const std::string& name) {
  return name == "-" ? "standard output" : name;
}

std::string shown_value(std::string_view value) {
  if (value.size() <= kShownValueBytes) return std::string(value);
  // value[cut] is the first byte dropped. With a two-byte character at bytes 39 and 40, value[40]
  // is a continuation byte, so cut falls to 39 and the character goes whole.
  std::size_t cut = kShownValueBytes;
  // Back to the first byte of a character (of four bytes at most):
  // continuation bytes are 10xxxxxx.
  while (cut > kShownValueBytes - 3 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80)
    --cut;
  return std::string(value.substr(0, cut)) + "...";
}

std::string shown_parse_error(std::string_view message) {
  constexpr std::string_view kMark = "last read: '";
  const std::size_t at = message.find(kMark);
  if (at == std::string_view::npos || !message.ends_with('\'')) return std::string(message);
  const std::size_t from = at + kMark.size();
  // When the mark's own quote ends the message, from equals its size and the length below would
  // wrap around.
  if (from >= message.size()) return std::string(message);
  return std::string(message.substr(0, from)) +
         shown_value(message.substr(from, message.size() - 1 - from)) + "'";
}

std::string counted(std::uint64_t n, const char* noun) {
  return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}

}  // namespace navtool
