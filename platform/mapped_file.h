// A regular file mapped into memory read-only: its bytes at one address for
// as long as it stays mapped, read in place, with no copy and no parse. One
// open, one status request and one mapping; the errno of a failure handed
// back, the caller deciding what it means.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// What a mapping holds. Empty (no bytes) until map_file_read fills it.
struct MappedFile {
  const unsigned char* bytes = nullptr;  // the file's first byte; nullptr when nothing is mapped
  std::size_t size = 0;                  // the file's length in bytes
};

// Maps the regular file under name into file, replacing nothing (file must
// be empty). Returns 0, or the errno of the failure with file left empty;
// ENODEV for a folder, a FIFO or a device, which cannot be mapped, and
// EFBIG for a file too long to map. An empty file maps as 0 bytes.
int map_file_read(MappedFile& file, const char* name);

// Lets go of the mapping file holds, if any, and empties it, ending its
// guard.
void unmap_file(MappedFile& file);

constexpr std::size_t kGuardedMappings = 8;       // guarded at once
constexpr std::size_t kGuardMessageBytes = 1024;  // a message kept whole up to this

// A mapped file that another program cuts short (truncates) meanwhile
// faults on the next read of a page that is gone (SIGBUS), which would kill
// the run. Guarded, such a read ends it as a failure instead: the scratch
// files removed, message (cut to kGuardMessageBytes) and a line feed
// written to standard error, exit status status. Returns false, nothing
// guarded, when kGuardedMappings are guarded already. Takes effect with
// catch_fatal_signals (fatal_signals.h).
bool guard_mapping(const MappedFile& file, std::string_view message, int status);

// For the fatal signals' handler: ends the run as its guard says when addr,
// a fault's address, lies in a guarded mapping; returns otherwise.
// Async-signal-safe.
void end_run_if_guarded(const void* addr);

}  // namespace platform
