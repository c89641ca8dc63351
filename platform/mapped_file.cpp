// A read-only shared mapping of the whole file. The descriptor is closed as
// soon as the mapping is made: the mapping holds the file by itself.
#include "platform/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/scratch_files.h"

namespace platform {
namespace {

// A guarded mapping: where it lies and how a fault in it ends the run. No
// initializers: zero in static storage, nothing to run before main.
struct MappingGuard {
  const unsigned char* begin;  // nullptr: the slot is free
  std::size_t size;
  int status;
  std::size_t message_size;
  std::array<char, kGuardMessageBytes + 1> message;  // with the line feed
};
std::array<MappingGuard, kGuardedMappings> mapping_guards;

void end_guard(const MappedFile& file) {
  for (MappingGuard& guard : mapping_guards)
    if (guard.begin != nullptr && guard.begin == file.bytes) guard.begin = nullptr;
}

}  // namespace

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

bool guard_mapping(const MappedFile& file, std::string_view message, int status) {
  if (file.bytes == nullptr) return true;  // no bytes: no read to fault
  for (MappingGuard& guard : mapping_guards) {
    if (guard.begin != nullptr) continue;
    guard.size = file.size;
    guard.status = status;
    guard.message_size = std::min(message.size(), kGuardMessageBytes);
    std::memcpy(guard.message.data(), message.data(), guard.message_size);
    guard.message[guard.message_size++] = '\n';
    guard.begin = file.bytes;  // the one store that makes the guard hold
    return true;
  }
  return false;
}

void end_run_if_guarded(const void* addr) {
  const auto* at = static_cast<const unsigned char*>(addr);
  for (const MappingGuard& guard : mapping_guards) {
    if (guard.begin == nullptr || at < guard.begin || at >= guard.begin + guard.size) continue;
    scratch_files_remove();
    for (std::size_t done = 0; done < guard.message_size;) {
      const ssize_t n = ::write(2, guard.message.data() + done, guard.message_size - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::_exit(guard.status);
  }
}

void unmap_file(MappedFile& file) {
  end_guard(file);
  if (file.bytes != nullptr) ::munmap(const_cast<unsigned char*>(file.bytes), file.size);
  file = MappedFile{};
}

}  // namespace platform
