// Named files: open, create, read, write (also at a given offset), seek,
// close, remove, and the folder lock. Each call makes the system requests it
// needs (EINTR retried) and returns 0 or the errno of the failure; callers decide
// whether a failure is a run-time error or a result code. A call that waits
// and is interrupted by a Ctrl-Break ends the program at once (console.h).
// Names are handed to the file system unchanged.
//
// In the test build (ORVANE_FAULT_INJECTION) every operation passes a fault
// seam that can fail the N-th operation with a chosen errno or make it move
// fewer bytes than asked; see fault_injection.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {

// An open file. The empty name opens as a stream with no bytes at all.
struct FileHandle {
  int fd = -1;                // -1: not open
  bool empty_stream = false;  // opened from the empty name: reads nothing

  bool operator==(const FileHandle&) const = default;
};

bool file_is_open(const FileHandle& f);

// Opens an existing regular file for reading. The open itself never waits
// (a FIFO without a writer, a device): anything but a regular file is
// refused with kNotRegularFile before a byte is read.
int file_open_read(FileHandle& f, const char* name);

// What file_open_read gives for a FIFO, a device or a folder (no errno).
constexpr int kNotRegularFile = -1;

// True when err, from file_open_read, means there is no file to read under
// the name (none, a path through a non-folder, no regular file), as against
// a file that is there but cannot be read.
bool file_not_found(int err);

// The system's words for errno err, e.g. "Permission denied".
const char* file_error_text(int err);

// Creates a file for writing, replacing (emptying) any file of that name.
int file_create(FileHandle& f, const char* name);

// The permission bits a new file gets when it replaces none: 0666 less the
// umask.
constexpr int kDefaultFileMode = -1;

// Creates name as a new file for writing (read_write: for reading too). A
// file or link already under the name is removed first, then the file is
// created with O_CREAT|O_EXCL|O_NOFOLLOW: a stale file goes, and a link
// planted under the name is never written through. The new file gets the
// permission bits mode (kDefaultFileMode: as any new file).
int file_create_new(FileHandle& f, const char* name, bool read_write, int mode = kDefaultFileMode);

// Whether the file under name may be replaced by a new one, and with which
// permission bits: 0 and mode set to its bits; ENOENT when there is none;
// EACCES when it is not writable (opening it for writing would be refused);
// EISDIR for a folder.
int file_replaceable(const char* name, int& mode);

// Opens a file for writing at its end, creating it when missing; what it
// holds is never truncated (the printer file).
int file_open_append(FileHandle& f, const char* name);

// Moves up to n bytes in one request; moved tells how many moved. A short
// count with result 0 is the end of the file (read) or a cut-short write.
int file_read(FileHandle& f, void* buffer, std::size_t n, std::size_t& moved);
int file_write(FileHandle& f, const void* buffer, std::size_t n, std::size_t& moved);

// Moves up to n bytes at byte offset in one request, as file_read and
// file_write do, without using or changing the file's position.
int file_read_at(FileHandle& f, void* buffer, std::size_t n, std::uint64_t offset,
                 std::size_t& moved);
int file_write_at(FileHandle& f, const void* buffer, std::size_t n, std::uint64_t offset,
                  std::size_t& moved);

// Positions the file at byte offset.
int file_seek(FileHandle& f, std::uint64_t offset);

// Closes the file; the handle is not open afterwards, whatever the result.
int file_close(FileHandle& f);

// Removes the named file.
int file_remove(const char* name);

// Renames the file called from to the name to, replacing any file under to
// in one step.
int file_rename(const char* from, const char* to);

// Device and inode of a file, for telling whether two names are one file.
struct FileIdentity {
  bool exists = false;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
};
FileIdentity file_identity(const FileHandle& f);
FileIdentity file_identity(const char* name);
bool same_file(const FileIdentity& a, const FileIdentity& b);

// Where a name leads: the file it names when there is one (links followed),
// else the folder and the last name under which opening it would create
// one (a dangling link followed to its target). Two names of one place
// write into one file.
struct FilePlace {
  FileIdentity file;             // the file itself, when it exists
  FileIdentity folder;           // else the folder a new file would go into
  std::array<char, 256> leaf{};  // and its name there, zero-terminated
};
FilePlace file_place(const char* name);
bool same_place(const FilePlace& a, const FilePlace& b);

// --- The folder lock -------------------------------------------------------

// Takes the exclusive lock of the current folder (flock on the folder
// itself, no lock file) without waiting: 0 when taken (or held already),
// else the errno of the failure.
int folder_lock();

// True when err, from folder_lock, means that another run holds the lock.
bool folder_in_use(int err);

// Gives the lock back (nothing when not held).
void folder_unlock();

}  // namespace platform
