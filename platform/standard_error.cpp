#include "platform/standard_error.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "platform/console.h"
#include "platform/standard_streams.h"

namespace platform {

void standard_error_line(std::string_view text) {
  console_flush();
  static constexpr std::string_view kPrefix = "orvane: ";
  std::array<char, 512> line;  // a longer text loses its end, never its line end
  const std::size_t room = line.size() - kPrefix.size() - 1;
  const std::size_t length = text.size() < room ? text.size() : room;
  std::memcpy(line.data(), kPrefix.data(), kPrefix.size());
  std::memcpy(line.data() + kPrefix.size(), text.data(), length);
  std::size_t size = kPrefix.size() + length;
  line[size++] = '\n';
  // A typed name's control bytes never reach a terminal.
  if (standard_error_is_terminal()) make_printable(line.data(), size);
  const char* at = line.data();
  while (size > 0) {
    const ssize_t put = ::write(STDERR_FILENO, at, size);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return;
    at += put;
    size -= static_cast<std::size_t>(put);
  }
}

}  // namespace platform
