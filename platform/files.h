// Named files: open, create, read, write (also at a given offset), seek,
// close, remove. Each call is
// one system request (EINTR retried) and returns 0 or the errno of the
// failure; callers decide whether a failure is a run-time error or a result
// code. Names are handed to the file system unchanged.
//
// In the test build (ORVANE_FAULT_INJECTION) every operation passes a fault
// seam that can fail the N-th operation with a chosen errno or make it move
// fewer bytes than asked; see fault_injection.h.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// An open file. The empty name opens as a stream with no bytes at all.
struct FileHandle {
  int fd = -1;               // -1: not open
  bool empty_stream = false; // opened from the empty name: reads nothing
};

bool file_is_open(const FileHandle& f);

// Opens an existing file for reading.
int file_open_read(FileHandle& f, const char* name);

// Creates a file for writing, replacing (emptying) any file of that name.
int file_create(FileHandle& f, const char* name);

// Creates a file for reading and writing, replacing any file of that name.
int file_create_read_write(FileHandle& f, const char* name);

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

// Gives the file called from the name to, replacing any file of that name in
// one step.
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

}  // namespace platform
