#include "navtool/tool_exit.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "navtool/data_output.h"

namespace navtool {

void fail(std::string_view message) {
  abandon_data_output();
  std::fflush(stdout);
  std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
  std::exit(kExitBadInput);
}

void fail_system(std::string_view name, std::string_view what, int err) {
  std::string message(name);
  message.append(": ").append(what).append(": ").append(std::strerror(err));
  fail(message);
}

int finish(int status) {
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    const int err = errno;
    fail_system("standard output", "cannot write", err);
  }
  return status;
}

}  // namespace navtool
