#include "navtool/run/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <array>
#include <cerrno>

#include "navtool/run/tool_exit.h"

namespace navtool {
namespace {

// Folders locked by this run, each by its descriptor: a second open of one
// folder would be a second lock, refused by the first.
struct LockedFolder {
  int fd = -1;
  dev_t device = 0;
  ino_t inode = 0;
};
std::array<LockedFolder, 4> locked;  // outputs of one command lie in few folders
std::size_t locked_count = 0;

std::string folder_of(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : name.substr(0, slash);
}

}  // namespace

void lock_folder_of(const std::string& name) {
  const int fd = ::open(folder_of(name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) fail_system(name, "cannot create", errno);  // what creating it would say
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    fail_system(name, "cannot lock its folder", err);
  }
  for (std::size_t i = 0; i < locked_count; ++i) {
    if (locked[i].device == st.st_dev && locked[i].inode == st.st_ino) {
      ::close(fd);
      return;
    }
  }
  if (locked_count == locked.size()) {
    ::close(fd);
    fail(name + ": outputs in too many folders");
  }
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) fail(name + ": files in this folder are in use by another run");
    fail_system(name, "cannot lock its folder", err);
  }
  locked[locked_count++] = {fd, st.st_dev, st.st_ino};
}

}  // namespace navtool
