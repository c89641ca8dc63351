// Named files: open, create, read, write (also at a given offset), seek,
// close, remove, rename, what is under a name, a stream over a file, and the
// folder locks. Each call makes the system requests it needs (EINTR retried)
// and returns 0 or the errno of the failure; callers decide whether a
// failure is a run-time error, a result code or a message. A call that waits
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
#include <cstdio>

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

// Creates name as a new file for writing (read_write: for reading too),
// with O_CREAT|O_EXCL|O_NOFOLLOW; a file or link already under the name is
// removed and the create made once more: a stale file goes, and a link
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

// Makes what was written to f durable (fsync): on the disk when the call
// returns, so that a power cut after it cannot leave the file empty or
// short, whatever order the file system writes in.
int file_sync(FileHandle& f);

// As file_sync, for the file a stream writes into (the caller has flushed
// the stream).
int file_sync(std::FILE* stream);

// Syncs the folder a file called name is in (name up to its last '/', else
// the current folder): the names given in it, a rename's, then survive a
// power cut.
int folder_sync_of(const char* name);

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
FileIdentity file_identity(std::FILE* stream);  // none for nullptr
bool same_file(const FileIdentity& a, const FileIdentity& b);

// The identity of the folder a file called name is in, as folder_sync_of
// takes it (exists false when it cannot be looked up).
FileIdentity folder_identity_of(const char* name);

// What is under a name, links followed.
enum class FileType {
  none,     // nothing, or the name cannot be looked up
  folder,   //
  regular,  //
  other,    // a device, a FIFO, a socket
};
struct FileStatus {
  FileType type = FileType::none;
  FileIdentity identity;  // exists unless type is none
  int mode = 0;           // its permission bits
};
FileStatus file_status(const char* name);

// 0 when this run may open the file under name for writing, checked as the
// open would check it (effective ids), else the errno.
int file_writable(const char* name);

// Hands the open file f to a stdio stream for writing: 0 and stream set,
// the stream then owning the file (f no longer open); else the errno, with
// f closed.
int file_write_stream(FileHandle& f, std::FILE*& stream);

// Opens a stream for writing whose bytes are held in memory: once it is
// flushed or closed, bytes and size tell what it holds (free(bytes) after).
// bytes and size must stay where they are while the stream is open.
int file_memory_stream(std::FILE*& stream, char*& bytes, std::size_t& size);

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

// --- Where an output goes --------------------------------------------------
// An output written beside its name and renamed over it would replace a
// symbolic link under the name with a regular file. So the links are
// followed first, and the output replaces the file the last one leads to:
// the link stays a link.

// Room for a whole path and its zero byte (PATH_MAX).
constexpr std::size_t kPathBytes = 4096;

// Room output_target leaves after the path it gives: the suffix of the
// file written beside it and the zero byte.
constexpr std::size_t kSuffixRoom = 16;

enum class OutputKind {
  file,             // path is a regular file to replace, or none yet to create
  standard_output,  // the run's own standard output (/dev/stdout, /dev/fd/1, /proc/self/fd/1)
  folder,           // a folder
  other,            // a device, a FIFO, a socket
  dangling,         // a link that leads to nothing
};

struct OutputTarget {
  OutputKind kind = OutputKind::file;
  int err = 0;                          // not 0: the links cannot be followed (ELOOP, ENAMETOOLONG)
  std::array<char, kPathBytes> path{};  // where they lead (name itself when it is no link),
                                        // zero-terminated, with kSuffixRoom left
};

// Where the output called name goes: its links followed (a relative
// target is relative to its link's folder), a name of the run's standard
// output told as such, whatever it leads through.
OutputTarget output_target(const char* name);

// --- The folder locks ------------------------------------------------------
// A run's exclusive locks on folders: flock on the folder itself (no lock
// file), taken without waiting and held until given back or the run ends.
// While one run works in a folder (the program's command, navtool's
// outputs), no other run writes into it.

// Takes the lock of the current folder: 0 when taken (or held already),
// else the errno of the failure.
int folder_lock();

// Folders whose locks a run may hold at once.
constexpr std::size_t kLockedFolders = 4;

// What folder_lock_of gives when kLockedFolders folders are locked already
// (no errno).
constexpr int kTooManyFolders = -2;

// What taking a folder's lock came to.
struct FolderLock {
  int err = 0;          // 0: taken, or held already; else the errno or kTooManyFolders
  bool opened = false;  // false: the folder itself cannot be opened (err says why)
};

// Takes the lock of the folder a file called name would be created in
// (name up to its last '/', else the current folder), as folder_lock does;
// a folder reached by two names is one folder, locked once.
FolderLock folder_lock_of(const char* name);

// True when err, from folder_lock or folder_lock_of, means that another run
// holds the lock.
bool folder_in_use(int err);

// Gives every lock back (nothing when none is held).
void folder_unlock();

}  // namespace platform
