// Reading a data or index file block by block through stdio's buffer, for
// the commands that look at files (all but load): for_each_record is the
// one walk over its records. Unlike the program's reader it tells of an
// incomplete last block instead of stopping. A data file that is a regular
// file is read in place from its mapping instead (open_data_file): no
// copy through stdio, no system call a block, and its records can be held
// where they lie (slot_bytes) rather than copied into memory of the run's.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/mapped_file.h"
#include "records/blocks.h"
#include "records/navaid_record.h"

namespace navtool {

using BlockBytes = std::array<std::uint8_t, kBlockBytes>;

struct BlockFile {
  std::FILE* file = nullptr;        // open for reading; nullptr when closed
  std::string name;                 // as messages show it (shown_name)
  BlockBytes block{};               // the last block read; at the end, the tail_bytes
  std::uint64_t blocks = 0;         // whole blocks read so far
  std::size_t tail_bytes = 0;       // after the end: bytes past the last whole block
  std::uint64_t empty_slots = 0;    // slots for_each_record passed over
  std::vector<std::uint8_t> ahead;  // the first bytes, read to judge the file, not yet handed out
  std::size_t ahead_at = 0;         // the next byte of ahead to hand out
  std::uint64_t size = 0;           // bytes, as open_data_file found them; 0 when unknown
  bool in_place = false;            // read from mapped, not through file
  platform::MappedFile mapped;      // when in_place: the file's bytes
};

// The blocks open_data_file judges a file by: enough to tell an index file
// or a CSV from a data file, few enough to hold in memory.
constexpr std::size_t kJudgedBlocks = 32;

// A slot of an index file: an ident, padded with spaces.
struct IndexEntry {
  std::array<std::uint8_t, kIndexEntryBytes> bytes{};
};

// Opens the named file, "-" being standard input (named "stdin" in
// messages), and notes it as an input of the command (output_files.h); a
// failure ends the run (tool_exit.h).
void open_block_file(BlockFile& in, const std::string& name);

// As open_block_file, then reads up to kJudgedBlocks blocks ahead (handed
// out by read_block as if read then) and ends the run with "<name>: looks
// like an index file, not a data file" or the like when they are no data
// file (file_kind.h): the commands that read records call it before they
// write anything. It sets in.size for a named file that can seek (a
// regular one), so that room for its records can be taken at once. A
// regular file is mapped and read in place (in.in_place); any other, or
// one that cannot be mapped, through stdio.
void open_data_file(BlockFile& in, const std::string& name);

// As open_block_file, but a failure is only reported (warn) and gives false.
bool try_open_block_file(BlockFile& in, const std::string& name);

// Reads the next whole block into in.block; false at the end, with
// tail_bytes set when the file ends inside a block. A read error ends the
// run.
bool read_block(BlockFile& in);

// Ends the run with "<name>: N bytes after the last whole block" when the
// file ended inside a block.
void require_whole_blocks(const BlockFile& in);

// Closes the file (standard input stays open) and lets go of its mapping.
void close_block_file(BlockFile& in);

// The bytes of the record in slot order (from 0) of a file read in place,
// valid until the file is closed; nullptr for a file read through stdio.
inline const std::uint8_t* slot_bytes(const BlockFile& in, std::uint64_t order) {
  return in.in_place ? in.mapped.bytes + file_record_offset(static_cast<std::size_t>(order))
                     : nullptr;
}

// Where slot order (from 0) of a data file is, as people count: "block 3,
// slot 2".
std::string place_text(std::uint64_t order);

// What for_each_record does after a block's records: nothing.
struct NoBlockStep {
  void operator()(const BlockBytes&) const {}
};

// Reads in to its end. Each slot of each whole block whose first byte is
// not 0 goes to visit(record, order), order being the slot's number in the
// file from 0; the others are counted in in.empty_slots. after_block(block)
// runs once a block's records are done. Record is NavaidRecord for a data
// file (five slots a block) or IndexEntry for an index file (51). The end
// is as read_block leaves it: require_whole_blocks and close_block_file
// are the caller's.
template <typename Record = NavaidRecord, typename Visit, typename AfterBlock = NoBlockStep>
void for_each_record(BlockFile& in, Visit&& visit, AfterBlock&& after_block = {}) {
  static_assert(std::is_same_v<Record, NavaidRecord> || std::is_same_v<Record, IndexEntry>);
  constexpr std::size_t kSlots =
      std::is_same_v<Record, NavaidRecord> ? kSlotsPerBlock : kEntriesPerIndexBlock;
  Record rec;
  while (read_block(in)) {
    const std::uint64_t first_order = (in.blocks - 1) * kSlots;
    for (std::size_t slot = 0; slot < kSlots; ++slot) {
      // memcpy, which the compiler moves inline; copy_n calls memmove.
      std::memcpy(rec.bytes.data(), in.block.data() + slot * rec.bytes.size(), rec.bytes.size());
      if (rec.bytes[0] == 0) {
        ++in.empty_slots;
        continue;
      }
      visit(static_cast<const Record&>(rec), first_order + slot);
    }
    after_block(static_cast<const BlockBytes&>(in.block));
  }
}

// As for_each_record on a data file read in place (in.in_place): each
// record goes to visit(bytes, order) as the mapping holds it, with no copy
// of its block or of it, for the commands that keep where records lie
// (slot_bytes); in is left at the end as read_block leaves it.
template <typename Visit>
void for_each_slot_in_place(BlockFile& in, Visit&& visit) {
  const std::size_t whole = static_cast<std::size_t>(in.mapped.size / kBlockBytes);
  for (std::size_t block = static_cast<std::size_t>(in.blocks); block < whole; ++block) {
    const std::uint8_t* bytes = in.mapped.bytes + block * kBlockBytes;
    for (std::size_t slot = 0; slot < kSlotsPerBlock; ++slot, bytes += kRecordBytes) {
      if (bytes[0] == 0) {
        ++in.empty_slots;
        continue;
      }
      visit(bytes, static_cast<std::uint64_t>(block * kSlotsPerBlock + slot));
    }
  }
  in.blocks = whole;
  in.tail_bytes = static_cast<std::size_t>(in.mapped.size - whole * kBlockBytes);
  std::copy_n(in.mapped.bytes + whole * kBlockBytes, in.tail_bytes, in.block.begin());
}

}  // namespace navtool
