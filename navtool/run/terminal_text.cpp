#include "navtool/run/terminal_text.h"

#include <unistd.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>

#include "navtool/run/tool_exit.h"

namespace navtool {
namespace {

bool shown_as_is(unsigned char c) { return (c >= 0x20 && c <= 0x7E) || c == '\n' || c == '\t'; }

// The stream's write: the bytes made printable, then all of them written.
ssize_t write_printable(void*, const char* bytes, std::size_t n) {
  std::array<char, 4096> shown;
  for (std::size_t done = 0; done < n;) {
    const std::size_t part = std::min(n - done, shown.size());
    for (std::size_t i = 0; i < part; ++i) {
      const auto c = static_cast<unsigned char>(bytes[done + i]);
      shown[i] = shown_as_is(c) ? static_cast<char>(c) : '?';
    }
    for (std::size_t written = 0; written < part;) {
      const ssize_t w = ::write(STDOUT_FILENO, shown.data() + written, part - written);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) return done + written > 0 ? static_cast<ssize_t>(done + written) : -1;
      written += static_cast<std::size_t>(w);
    }
    done += part;
  }
  return static_cast<ssize_t>(n);
}

}  // namespace

void guard_terminal_output() {
  if (::isatty(STDOUT_FILENO) == 0) return;
  cookie_io_functions_t functions{nullptr, write_printable, nullptr, nullptr};
  std::FILE* printable = ::fopencookie(nullptr, "w", functions);
  if (printable == nullptr) fail_system("standard output", "cannot write", errno);
  std::setvbuf(printable, nullptr, _IOLBF, BUFSIZ);
  stdout = printable;
}

}  // namespace navtool
