// A buffered input of whole 255-byte blocks, shared by the record reader and
// the sort input. The buffer holds many blocks, so a block read is not one
// system request; the checks still hold where the bytes really move:
//   - a failed read is a run-time error with the system's error number;
//   - a file that ends inside a block hands out its whole blocks, and asking
//     for the partial one is run-time error 100, after a line on standard
//     error that names the file and its size (a CSV, say, is no data file).
// The input is at its end when the read position equals the file's size.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/files.h"
#include "records/blocks.h"
#include "records/counted_string.h"

// A stream buffer is the whole blocks that fit 64 KiB (65,535 bytes): one
// request moves as much as the system's file transfers move cheaply, and
// never part of a block.
constexpr std::size_t kStreamBufferBlocks = 65536 / kBlockBytes;
constexpr std::size_t kStreamBufferBytes = kStreamBufferBlocks * kBlockBytes;
static_assert(kStreamBufferBlocks == 257);
using StreamBuffer = std::array<std::uint8_t, kStreamBufferBytes>;

struct BlockInput {
  platform::FileHandle file;       // not open: fd -1
  StreamBuffer* buffer = nullptr;  // bytes read ahead: the stream's own, kept apart
  std::size_t filled = 0;          // bytes in buffer
  std::size_t taken = 0;           // bytes of buffer handed out
  std::uint64_t bytes_read = 0;    // bytes read from the file so far
  bool ended = false;              // a read met the end of the file: none is asked again
  FileName name;                   // as it was opened, for the messages

  bool operator==(const BlockInput&) const = default;
};

// A closed input over buffer.
constexpr BlockInput block_input_over(StreamBuffer& buffer) {
  BlockInput in;
  in.buffer = &buffer;
  return in;
}

// Opens the named existing file (the empty name: a stream with no bytes).
// Returns 0 or the errno of the failure; in is then not open.
int block_input_open(BlockInput& in, const FileName& name);

// True when no byte of the file is left. May refill the buffer.
bool block_input_at_end(BlockInput& in);

// The next whole block, where it lies in the buffer: valid until the next
// call on in. A partial last block: run-time error 100, after the line
// "orvane: NAME: 621,781 bytes is not whole 255-byte blocks: not a data
// file; navtool load makes one" on standard error.
// REQUIRES: !block_input_at_end(in).
const std::uint8_t* block_input_next(BlockInput& in);

// Copies the next whole block into block (block_input_next).
void block_input_read(BlockInput& in, DataBlock& block);

// Closes the file if it is open (a failed close is a run-time error).
void block_input_close(BlockInput& in);
