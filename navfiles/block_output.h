// A buffered output of whole 255-byte blocks, shared by the data writer and
// the index writer. Blocks collect in a buffer of many blocks and move to
// disk when it is full and at close; a program that ends on a run-time error
// or a Ctrl-Break moves them on its way out, so every output is left as far
// as it was written. Each move is checked:
// a failed write is a run-time error with the system's error number, or 101
// for ENOSPC, EDQUOT and EFBIG; a write cut short is 101.
#pragma once

#include <array>
#include <cstddef>

#include "records/blocks.h"
#include "navfiles/block_input.h"
#include "platform/files.h"

struct BlockOutput {
  platform::FileHandle file;                        // not open: fd -1
  std::array<std::uint8_t, kStreamBufferBytes> buffer{};  // blocks not yet on disk
  std::size_t pending = 0;                          // bytes of buffer waiting
  bool created = false;         // created by block_output_create and not removed since
  bool scratch = false;         // removed on any way out of the program until renamed
  std::array<char, 72> path{};  // the name it was created under, zero-terminated
};

// Creates the named file, replacing any file of that name, and remembers
// the name; a failure is a run-time error. A scratch file is removed on any
// way out of the program (run-time error, Ctrl-Break) until it is renamed.
void block_output_create(BlockOutput& out, const char* name, bool scratch = false);

// Places entry (width bytes) as the next of the entries_per_block entries
// of block; slot counts the entries in block. A full block goes to out only
// when the entry after its last arrives, and block then starts anew, zeroed.
void block_output_place(BlockOutput& out, std::array<std::uint8_t, kBlockBytes>& block,
                        std::uint16_t& slot, std::uint16_t entries_per_block,
                        const std::uint8_t* entry, std::size_t width);

// Appends one block (moving the buffer to disk when it is full).
// REQUIRES: out is open.
void block_output_put(BlockOutput& out, const std::array<std::uint8_t, kBlockBytes>& block);

// Moves the waiting blocks of out to disk (nothing when out is not open).
void block_output_flush(BlockOutput& out);

// Moves the waiting blocks to disk and closes the file; both checked.
void block_output_close(BlockOutput& out);

// Closes the file, dropping the waiting blocks (the file is about to be
// removed); a failed close is a run-time error.
void block_output_abandon(BlockOutput& out);

// Abandons the file and removes the one it created, if not removed yet; a
// failed removal is a run-time error.
void block_output_erase(BlockOutput& out);

// Abandons the file and forgets the one it created, removing nothing: out
// is then as at the start of the program.
void block_output_reset(BlockOutput& out);

// Gives the file it created the name to (after it is closed), which is then
// no scratch file; a failure is a run-time error.
void block_output_rename(BlockOutput& out, const char* to);
