// Named files over POSIX descriptors: one system request per call, EINTR
// retried, the errno handed back. In the test build every operation first
// passes the fault seam.
#include "platform/files.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/fault_injection.h"

namespace platform {
namespace {

// Counts the operation in the test build; returns the errno it must fail
// with. n is lowered for a planned short transfer.
int seam(std::size_t& n) {
#ifdef ORVANE_FAULT_INJECTION
  return fault_before_operation(n);
#else
  (void)n;
  return 0;
#endif
}

int seam() {
  std::size_t none = 0;
  return seam(none);
}

int open_file(FileHandle& f, const char* name, int flags) {
  f = FileHandle{};
  if (int err = seam()) return err;
  if (name[0] == '\0' && (flags & O_ACCMODE) == O_RDONLY) {
    // The empty name reads as a stream without bytes.
    f.empty_stream = true;
    return 0;
  }
  int fd;
  do {
    fd = ::open(name, flags | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return errno;
  f.fd = fd;
  return 0;
}

enum class Direction { read, write };

// One read or write request of up to n bytes, at *offset when it is given,
// else at the file's position; EINTR retried. A write leaves buffer as it is.
int transfer(FileHandle& f, Direction direction, void* buffer, std::size_t n,
             const std::uint64_t* offset, std::size_t& moved) {
  moved = 0;
  if (int err = seam(n)) return err;
  const bool reading = direction == Direction::read;
  if (f.empty_stream) return reading ? 0 : EBADF;
  if (!reading && n == 0) return 0;
  ssize_t done;
  do {
    if (offset == nullptr) {
      done = reading ? ::read(f.fd, buffer, n) : ::write(f.fd, buffer, n);
    } else {
      const auto at = static_cast<off_t>(*offset);
      done = reading ? ::pread(f.fd, buffer, n, at) : ::pwrite(f.fd, buffer, n, at);
    }
  } while (done < 0 && errno == EINTR);
  if (done < 0) return errno;
  moved = static_cast<std::size_t>(done);
  return 0;
}

FileIdentity identity_of(const struct stat& st) {
  return FileIdentity{true, static_cast<std::uint64_t>(st.st_dev),
                      static_cast<std::uint64_t>(st.st_ino)};
}

}  // namespace

bool file_is_open(const FileHandle& f) { return f.fd >= 0 || f.empty_stream; }

int file_open_read(FileHandle& f, const char* name) {
  if (int err = open_file(f, name, O_RDONLY)) return err;
  // A folder opens here but reads nothing: refuse it at the open, where a
  // command reports a name it cannot read, instead of failing its first read.
  struct stat st;
  if (f.fd >= 0 && ::fstat(f.fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(f.fd);
    f = FileHandle{};
    return EISDIR;
  }
  return 0;
}

int file_create(FileHandle& f, const char* name) {
  return open_file(f, name, O_WRONLY | O_CREAT | O_TRUNC);
}

int file_create_read_write(FileHandle& f, const char* name) {
  return open_file(f, name, O_RDWR | O_CREAT | O_TRUNC);
}

int file_open_append(FileHandle& f, const char* name) {
  return open_file(f, name, O_WRONLY | O_CREAT | O_APPEND);
}

int file_read(FileHandle& f, void* buffer, std::size_t n, std::size_t& moved) {
  return transfer(f, Direction::read, buffer, n, nullptr, moved);
}

int file_write(FileHandle& f, const void* buffer, std::size_t n, std::size_t& moved) {
  return transfer(f, Direction::write, const_cast<void*>(buffer), n, nullptr, moved);
}

int file_read_at(FileHandle& f, void* buffer, std::size_t n, std::uint64_t offset,
                 std::size_t& moved) {
  return transfer(f, Direction::read, buffer, n, &offset, moved);
}

int file_write_at(FileHandle& f, const void* buffer, std::size_t n, std::uint64_t offset,
                  std::size_t& moved) {
  return transfer(f, Direction::write, const_cast<void*>(buffer), n, &offset, moved);
}

int file_seek(FileHandle& f, std::uint64_t offset) {
  if (int err = seam()) return err;
  if (f.empty_stream) return 0;
  if (::lseek(f.fd, static_cast<off_t>(offset), SEEK_SET) < 0) return errno;
  return 0;
}

int file_close(FileHandle& f) {
  int err = seam();
  // The descriptor goes whatever the seam says, so a failed close leaks nothing.
  if (f.fd >= 0 && ::close(f.fd) != 0 && err == 0 && errno != EINTR) err = errno;
  f = FileHandle{};
  return err;
}

int file_remove(const char* name) {
  if (int err = seam()) return err;
  if (::unlink(name) != 0) return errno;
  return 0;
}

int file_rename(const char* from, const char* to) {
  if (int err = seam()) return err;
  if (::rename(from, to) != 0) return errno;
  return 0;
}

FileIdentity file_identity(const FileHandle& f) {
  struct stat st;
  if (f.fd < 0 || ::fstat(f.fd, &st) != 0) return FileIdentity{};
  return identity_of(st);
}

FileIdentity file_identity(const char* name) {
  struct stat st;
  if (name[0] == '\0' || ::stat(name, &st) != 0) return FileIdentity{};
  return identity_of(st);
}

bool same_file(const FileIdentity& a, const FileIdentity& b) {
  return a.exists && b.exists && a.device == b.device && a.inode == b.inode;
}

}  // namespace platform
