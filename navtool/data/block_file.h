// Reading a data or index file block by block through stdio's buffer, for
// the commands that look at files (all but load). Unlike the
// program's reader it hands out every slot, empty ones included, and tells
// of an incomplete last block instead of stopping.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "records/blocks.h"
#include "records/navaid_record.h"

namespace navtool {

using BlockBytes = std::array<std::uint8_t, kBlockBytes>;

struct BlockFile {
  std::FILE* file = nullptr;    // open for reading; nullptr when closed
  std::string name;             // as messages show it (shown_name)
  std::uint64_t blocks = 0;     // whole blocks handed out so far
  std::size_t tail_bytes = 0;   // after the end: bytes past the last whole block
};

// Opens the named file, "-" being standard input (named "stdin" in
// messages); a failure ends the run (tool_exit.h).
void open_block_file(BlockFile& in, const std::string& name);

// As open_block_file, but a failure is only reported (warn) and gives false.
bool try_open_block_file(BlockFile& in, const std::string& name);

// Reads the next whole block; false at the end, with tail_bytes set when
// the file ends inside a block. A read error ends the run.
bool read_block(BlockFile& in, BlockBytes& block);

// Ends the run with "<name>: N bytes after the last whole block" when the
// file ended inside a block.
void require_whole_blocks(const BlockFile& in);

// Closes the file (standard input stays open).
void close_block_file(BlockFile& in);

// Copies slot (0 to 4) of a data block into rec.
void record_in_slot(const BlockBytes& block, std::size_t slot, NavaidRecord& rec);

}  // namespace navtool
