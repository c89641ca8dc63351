// Named files over POSIX descriptors: one system request per call, EINTR
// retried (unless a Ctrl-Break caused it), the errno handed back. In the
// test build every operation first passes the fault seam.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/console_internal.h"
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

// The seam of a written file's sync, whose number the test build keeps.
int sync_seam() {
#ifdef ORVANE_FAULT_INJECTION
  return fault_before_sync();
#else
  return 0;
#endif
}

// True when a call failed with EINTR and may be tried again; a Ctrl-Break
// that interrupted it ends the program here, so that no call waits past one
// (a printer FIFO without a reader, a pipe that is not read, a slow file).
bool interrupted_call() {
  if (errno != EINTR) return false;
  console_check_interrupt();
  return true;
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
  } while (fd < 0 && interrupted_call());
  if (fd < 0) return errno;
  f.fd = fd;
  return 0;
}

enum class Direction { read, write };

// One read or write request of up to n bytes, at *offset when it is given,
// else at the file's position; EINTR retried unless a Ctrl-Break caused it.
// A write leaves buffer as it is.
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
  } while (done < 0 && interrupted_call());
  if (done < 0) return errno;
  moved = static_cast<std::size_t>(done);
  return 0;
}

FileIdentity identity_of(const struct stat& st) {
  return FileIdentity{true, static_cast<std::uint64_t>(st.st_dev),
                      static_cast<std::uint64_t>(st.st_ino)};
}

// A folder whose lock this run holds, open while it is held: a second open
// of the folder would be a second lock, refused by the first.
struct LockedFolder {
  int fd = -1;
  FileIdentity identity;
};
struct FolderLocks {
  std::array<LockedFolder, kLockedFolders> folders;  // the first count hold locks
  std::size_t count = 0;
};
FolderLocks folder_locks;

FolderLock lock_folder(const char* folder) {
  if (int err = seam()) return {err, false};
  const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return {errno, false};
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    return {err, true};
  }
  const FileIdentity identity = identity_of(st);
  for (std::size_t i = 0; i < folder_locks.count; ++i) {
    if (same_file(folder_locks.folders[i].identity, identity)) {
      ::close(fd);
      return {0, true};  // held already
    }
  }
  if (folder_locks.count == kLockedFolders) {
    ::close(fd);
    return {kTooManyFolders, true};
  }
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const int err = errno;
    ::close(fd);
    return {err, true};
  }
  folder_locks.folders[folder_locks.count++] = {fd, identity};
  return {0, true};
}

// The folder a file called name is in: name up to its last '/' ("/" for a
// name of the root, "." for a bare name); false when it is too long.
bool folder_of(const char* name, std::array<char, 4096>& folder) {
  const char* slash = std::strrchr(name, '/');
  if (slash == nullptr) {
    std::strcpy(folder.data(), ".");
    return true;
  }
  const auto length = slash == name ? std::size_t{1} : static_cast<std::size_t>(slash - name);
  if (length >= folder.size()) return false;
  std::memcpy(folder.data(), name, length);
  folder[length] = '\0';
  return true;
}

// Most links followed when telling where a name leads.
constexpr int kMaxLinkHops = 8;

// path = the folder of the link at path, then target (a relative target is
// relative to the link's folder).
bool follow_link(std::array<char, 4096>& path, const char* target) {
  std::array<char, 4096> next{};
  const char* slash = std::strrchr(path.data(), '/');
  const std::size_t folder =
      target[0] == '/' || slash == nullptr ? 0 : static_cast<std::size_t>(slash - path.data()) + 1;
  if (folder + std::strlen(target) >= next.size()) return false;
  std::memcpy(next.data(), path.data(), folder);
  std::strcpy(next.data() + folder, target);
  path = next;
  return true;
}

}  // namespace

bool file_is_open(const FileHandle& f) { return f.fd >= 0 || f.empty_stream; }

int file_open_read(FileHandle& f, const char* name) {
  // Non-blocking, so that a FIFO without a writer or a device cannot hold
  // the open; no terminal named here becomes the controlling one.
  if (int err = open_file(f, name, O_RDONLY | O_NONBLOCK | O_NOCTTY)) return err;
  if (f.fd < 0) return 0;  // the empty name
  // Only a regular file ends: a FIFO, a device or a folder could block,
  // read forever or read nothing, and is refused before its first read.
  struct stat st;
  int err = ::fstat(f.fd, &st) != 0 ? errno : S_ISREG(st.st_mode) ? 0 : kNotRegularFile;
  const int flags = err == 0 ? ::fcntl(f.fd, F_GETFL) : -1;
  if (err == 0 && (flags < 0 || ::fcntl(f.fd, F_SETFL, flags & ~O_NONBLOCK) != 0)) err = errno;
  if (err != 0) {
    ::close(f.fd);
    f = FileHandle{};
  }
  return err;
}

bool file_not_found(int err) { return err == ENOENT || err == ENOTDIR || err == kNotRegularFile; }

const char* file_error_text(int err) { return std::strerror(err); }

int file_create(FileHandle& f, const char* name) {
  return open_file(f, name, O_WRONLY | O_CREAT | O_TRUNC);
}

int file_create_new(FileHandle& f, const char* name, bool read_write, int mode) {
  f = FileHandle{};
  if (int err = seam()) return err;
  // The stale file, or a link planted under the name, goes (the link
  // itself, not what it points to), and the create is tried once more; it
  // then fails rather than follow a name that appeared since. Tried first,
  // the create needs no removal where nothing is in the way.
  const int flags = (read_write ? O_RDWR : O_WRONLY) | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd;
  for (bool removed = false;; removed = true) {
    do {
      fd = ::open(name, flags, 0666);
    } while (fd < 0 && interrupted_call());
    if (fd >= 0 || errno != EEXIST || removed) break;
    if (::unlink(name) != 0 && errno != ENOENT) return errno;
  }
  if (fd < 0) return errno;
  // fchmod, not the open's mode: the umask must not narrow the bits of the
  // file being replaced.
  if (mode != kDefaultFileMode && ::fchmod(fd, static_cast<mode_t>(mode)) != 0) {
    const int err = errno;
    ::close(fd);
    ::unlink(name);
    return err;
  }
  f.fd = fd;
  return 0;
}

int file_replaceable(const char* name, int& mode) {
  mode = kDefaultFileMode;
  if (int err = seam()) return err;
  struct stat st;
  if (::stat(name, &st) != 0) return errno;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if (int err = file_writable(name)) return err;
  // A device or FIFO under the name lends no bits: the replacement is a
  // plain new file.
  if (S_ISREG(st.st_mode)) mode = static_cast<int>(st.st_mode & 07777);
  return 0;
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

int file_sync(FileHandle& f) {
  if (int err = sync_seam()) return err;
  if (f.empty_stream) return 0;
  while (::fsync(f.fd) != 0) {
    if (!interrupted_call()) return errno;
  }
  return 0;
}

int file_sync(std::FILE* stream) {
  FileHandle f;
  f.fd = ::fileno(stream);
  if (f.fd < 0) return errno;
  return file_sync(f);
}

int folder_sync_of(const char* name) {
  if (int err = seam()) return err;
  std::array<char, 4096> folder{};
  if (!folder_of(name, folder)) return ENAMETOOLONG;
  int fd;
  do {
    fd = ::open(folder.data(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  } while (fd < 0 && interrupted_call());
  if (fd < 0) return errno;
  int err = 0;
  while (::fsync(fd) != 0) {
    if (!interrupted_call()) {
      err = errno;
      break;
    }
  }
  ::close(fd);
  return err;
}

FileIdentity folder_identity_of(const char* name) {
  std::array<char, 4096> folder{};
  return folder_of(name, folder) ? file_identity(folder.data()) : FileIdentity{};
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

FileIdentity file_identity(std::FILE* stream) {
  struct stat st;
  if (stream == nullptr || ::fstat(::fileno(stream), &st) != 0) return FileIdentity{};
  return identity_of(st);
}

FileStatus file_status(const char* name) {
  struct stat st;
  if (::stat(name, &st) != 0) return FileStatus{};
  const FileType type = S_ISDIR(st.st_mode)   ? FileType::folder
                        : S_ISREG(st.st_mode) ? FileType::regular
                                              : FileType::other;
  return FileStatus{type, identity_of(st), static_cast<int>(st.st_mode & 07777)};
}

int file_writable(const char* name) {
  return ::faccessat(AT_FDCWD, name, W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

int file_write_stream(FileHandle& f, std::FILE*& stream) {
  stream = ::fdopen(f.fd, "wb");
  if (stream == nullptr) {
    const int err = errno;
    ::close(f.fd);
    f = FileHandle{};
    return err;
  }
  f = FileHandle{};  // the stream's now
  return 0;
}

int file_memory_stream(std::FILE*& stream, char*& bytes, std::size_t& size) {
  stream = ::open_memstream(&bytes, &size);
  return stream == nullptr ? errno : 0;
}

bool same_file(const FileIdentity& a, const FileIdentity& b) {
  return a.exists && b.exists && a.device == b.device && a.inode == b.inode;
}

FilePlace file_place(const char* name) {
  FilePlace place;
  std::array<char, 4096> path{};
  if (name[0] == '\0' || std::strlen(name) >= path.size()) return place;
  std::strcpy(path.data(), name);
  struct stat st;
  for (int hop = 0;; ++hop) {
    // The name itself first: most names looked up are a file or nothing,
    // which one request tells; only a link takes a second, to where it
    // leads.
    if (::lstat(path.data(), &st) != 0) break;
    if (!S_ISLNK(st.st_mode) || ::stat(path.data(), &st) == 0) {
      place.file = identity_of(st);
      return place;
    }
    // A dangling link: opening it to write would create its target.
    if (hop == kMaxLinkHops) break;
    std::array<char, 4096> target{};
    const ssize_t n = ::readlink(path.data(), target.data(), target.size() - 1);
    if (n < 0 || !follow_link(path, target.data())) return place;
  }
  char* slash = std::strrchr(path.data(), '/');
  const char* leaf = slash == nullptr ? path.data() : slash + 1;
  if (std::strlen(leaf) >= place.leaf.size()) return place;
  std::strcpy(place.leaf.data(), leaf);
  if (slash != nullptr) slash[1] = '\0';  // the folder, its slash kept ("/" stays "/")
  if (::stat(slash == nullptr ? "." : path.data(), &st) == 0) place.folder = identity_of(st);
  return place;
}

namespace {

// True when path names the run's standard output: the entry 1 of the
// folder of its own descriptors (/proc/self/fd, which /dev/fd and
// /proc/PID/fd reach too, or the thread's).
bool names_standard_output(const char* path) {
  const char* slash = std::strrchr(path, '/');
  if (slash == nullptr || std::strcmp(slash + 1, "1") != 0) return false;
  const FileIdentity folder = folder_identity_of(path);
  return same_file(folder, file_identity("/proc/self/fd")) ||
         same_file(folder, file_identity("/proc/thread-self/fd"));
}

}  // namespace

OutputTarget output_target(const char* name) {
  OutputTarget target;
  if (std::strlen(name) + kSuffixRoom > target.path.size()) {
    target.err = ENAMETOOLONG;
    return target;
  }
  std::strcpy(target.path.data(), name);
  for (int hop = 0;; ++hop) {
    if (names_standard_output(target.path.data())) {
      target.kind = OutputKind::standard_output;
      return target;
    }
    struct stat st;
    if (::lstat(target.path.data(), &st) != 0) {
      // Nothing under the name itself: a new file, or its folder's trouble
      // for the create to say. Nothing where a link leads: following it
      // would create a file elsewhere.
      if (hop > 0 && (errno == ENOENT || errno == ENOTDIR))
        target.kind = OutputKind::dangling;
      else if (hop > 0)
        target.err = errno;
      return target;
    }
    if (!S_ISLNK(st.st_mode)) {
      target.kind = S_ISREG(st.st_mode)   ? OutputKind::file
                    : S_ISDIR(st.st_mode) ? OutputKind::folder
                                          : OutputKind::other;
      return target;
    }
    std::array<char, 4096> link{};
    const ssize_t n = ::readlink(target.path.data(), link.data(), link.size() - 1);
    if (hop == kMaxLinkHops || n < 0) {
      target.err = n < 0 ? errno : ELOOP;
      return target;
    }
    std::array<char, 4096> next = target.path;
    if (!follow_link(next, link.data()) || std::strlen(next.data()) + kSuffixRoom > next.size()) {
      target.err = ENAMETOOLONG;
      return target;
    }
    target.path = next;
  }
}

bool same_place(const FilePlace& a, const FilePlace& b) {
  if (a.file.exists || b.file.exists) return same_file(a.file, b.file);
  return same_file(a.folder, b.folder) && std::strcmp(a.leaf.data(), b.leaf.data()) == 0;
}

int folder_lock() { return lock_folder(".").err; }

FolderLock folder_lock_of(const char* name) {
  std::array<char, 4096> folder{};
  if (!folder_of(name, folder)) return {ENAMETOOLONG, false};
  return lock_folder(folder.data());
}

bool folder_in_use(int err) { return err == EWOULDBLOCK; }

// Past the fault seam: closing the folders only gives the locks back, and
// nothing a run wrote depends on it.
void folder_unlock() {
  for (std::size_t i = 0; i < folder_locks.count; ++i) ::close(folder_locks.folders[i].fd);
  folder_locks.count = 0;
}

}  // namespace platform
