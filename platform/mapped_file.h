// A regular file mapped into memory read-only: its bytes at one address for
// as long as it stays mapped, read in place, with no copy and no parse. One
// open, one status request and one mapping; the errno of a failure handed
// back, the caller deciding what it means.
#pragma once

#include <cstddef>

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

// Lets go of the mapping file holds, if any, and empties it.
void unmap_file(MappedFile& file);

}  // namespace platform
