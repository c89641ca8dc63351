// The terminals and standard output's file, and the printable filter: a
// stdio stream whose write makes the bytes printable and moves them all to
// the descriptor it was opened on.
#include "platform/standard_streams.h"

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace platform {
namespace {

bool shown_as_is(unsigned char c) { return (c >= 0x20 && c <= 0x7E) || c == '\n' || c == '\t'; }

// The stream's write: the bytes made printable, then all of them written
// to the descriptor the cookie holds.
ssize_t write_printable(void* cookie, const char* bytes, std::size_t n) {
  const int fd = static_cast<int>(reinterpret_cast<std::intptr_t>(cookie));
  std::array<char, 4096> shown;
  for (std::size_t done = 0; done < n;) {
    const std::size_t part = std::min(n - done, shown.size());
    std::memcpy(shown.data(), bytes + done, part);
    make_printable(shown.data(), part);
    for (std::size_t written = 0; written < part;) {
      const ssize_t w = ::write(fd, shown.data() + written, part - written);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) return done + written > 0 ? static_cast<ssize_t>(done + written) : -1;
      written += static_cast<std::size_t>(w);
    }
    done += part;
  }
  return static_cast<ssize_t>(n);
}

int printable_stream(int fd, std::FILE*& stream) {
  cookie_io_functions_t functions{nullptr, write_printable, nullptr, nullptr};
  stream = ::fopencookie(reinterpret_cast<void*>(static_cast<std::intptr_t>(fd)), "w", functions);
  return stream == nullptr ? errno : 0;
}

}  // namespace

bool standard_output_is_terminal() { return ::isatty(STDOUT_FILENO) != 0; }

FileIdentity standard_output_file() {
  struct stat st;
  if (::fstat(STDOUT_FILENO, &st) != 0 || !S_ISREG(st.st_mode)) return FileIdentity{};
  return FileIdentity{true, static_cast<std::uint64_t>(st.st_dev),
                      static_cast<std::uint64_t>(st.st_ino)};
}

void make_printable(char* text, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (!shown_as_is(static_cast<unsigned char>(text[i]))) text[i] = '?';
}

int printable_standard_output(std::FILE*& stream) {
  return printable_stream(STDOUT_FILENO, stream);
}

bool standard_error_is_terminal() { return ::isatty(STDERR_FILENO) != 0; }

int printable_standard_error(std::FILE*& stream) { return printable_stream(STDERR_FILENO, stream); }

}  // namespace platform
