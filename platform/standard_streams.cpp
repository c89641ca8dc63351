// Standard output's terminal and file, and the printable filter: a stdio
// stream whose write makes the bytes printable and moves them all.
#include "platform/standard_streams.h"

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <array>
#include <cerrno>

namespace platform {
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

bool standard_output_is_terminal() { return ::isatty(STDOUT_FILENO) != 0; }

FileIdentity standard_output_file() {
  struct stat st;
  if (::fstat(STDOUT_FILENO, &st) != 0 || !S_ISREG(st.st_mode)) return FileIdentity{};
  return FileIdentity{true, static_cast<std::uint64_t>(st.st_dev),
                      static_cast<std::uint64_t>(st.st_ino)};
}

int printable_standard_output(std::FILE*& stream) {
  cookie_io_functions_t functions{nullptr, write_printable, nullptr, nullptr};
  stream = ::fopencookie(nullptr, "w", functions);
  return stream == nullptr ? errno : 0;
}

}  // namespace platform
