// For the in-process tests of navfiles and session: what the console writes
// between two calls. The console writes to file descriptor 1, so the capture
// points that descriptor at a temporary file and back.
#pragma once

#include <unistd.h>
#include <cstdio>
#include <string>

#include "platform/console.h"

namespace test_support {

struct ConsoleCapture {
  int saved_fd = -1;          // the real standard output while capturing
  std::FILE* file = nullptr;  // the temporary file standing in for it
};

inline ConsoleCapture begin_console_capture() {
  platform::console_flush();
  std::fflush(stdout);
  ConsoleCapture c;
  c.file = std::tmpfile();
  c.saved_fd = ::dup(1);
  ::dup2(::fileno(c.file), 1);
  return c;
}

// Ends the capture and returns the bytes written meanwhile.
inline std::string end_console_capture(ConsoleCapture& c) {
  platform::console_flush();
  std::fflush(stdout);
  ::dup2(c.saved_fd, 1);
  ::close(c.saved_fd);
  std::string bytes;
  std::rewind(c.file);
  for (int ch; (ch = std::fgetc(c.file)) != EOF;) bytes.push_back(static_cast<char>(ch));
  std::fclose(c.file);
  return bytes;
}

}  // namespace test_support
