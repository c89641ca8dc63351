// A read-only shared mapping of the whole file. The descriptor is closed as
// soon as the mapping is made: the mapping holds the file by itself.
#include "platform/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdint>
#include <limits>

namespace platform {

int map_file_read(MappedFile& file, const char* name) {
  file = MappedFile{};
  int fd;
  do {
    fd = ::open(name, O_RDONLY | O_CLOEXEC | O_NONBLOCK);  // never waits on a FIFO
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return errno;
  struct stat st;
  int err = ::fstat(fd, &st) != 0 ? errno : S_ISREG(st.st_mode) ? 0 : ENODEV;
  if (err == 0 && static_cast<std::uintmax_t>(st.st_size) > std::numeric_limits<std::size_t>::max())
    err = EFBIG;
  if (err == 0 && st.st_size > 0) {
    void* at = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_SHARED, fd, 0);
    if (at == MAP_FAILED) {
      err = errno;
    } else {
      file.bytes = static_cast<const unsigned char*>(at);
      file.size = static_cast<std::size_t>(st.st_size);
    }
  }
  ::close(fd);
  return err;
}

void unmap_file(MappedFile& file) {
  if (file.bytes != nullptr) ::munmap(const_cast<unsigned char*>(file.bytes), file.size);
  file = MappedFile{};
}

}  // namespace platform
