/*
 * Hands a file out in 255-byte blocks from one of three sources: a mapping, a buffer of bytes read
 * ahead, or the stdio stream. Opening a data file picks the source and judges its first blocks;
 * read_block then tries mapping, buffer and stream in that order. The position is kept in the
 * BlockFile: blocks for a mapping, ahead_at for the buffer. A short last block leaves its length
 * in tail_bytes, which require_whole_blocks turns into a failure.
 */
#include "navtool/access/block_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>

#include "navtool/access/file_kind.h"
#include "navtool/run/output_files.h"
#include "navtool/run/tool_exit.h"

namespace navtool {

namespace {

// Opens name ("-": standard input) into a fresh in; false when it cannot.
bool open_named(BlockFile& in, const std::string& name) {
  in = BlockFile{};
  in.name = shown_name(name);
  in.file = name == "-" ? stdin : std::fopen(name.c_str(), "rb");
  // Nothing may run between a failed fopen and this return: both callers report the errno it left.
  if (in.file == nullptr) return false;
  note_input_stream(in.file, in.name);
  return true;
}

}  // namespace

bool try_open_block_file(BlockFile& in, const std::string& name) {
  if (open_named(in, name)) return true;
  warn(system_message(in.name, "cannot open", errno));
  return false;
}

void open_block_file(BlockFile& in, const std::string& name) {
  if (!open_named(in, name)) fail_system(in.name, "cannot open", errno);
}

namespace {

// Ends the run when the first bytes of in, got of them, are no data file.
void judge_data_file(const BlockFile& in, const std::uint8_t* bytes, std::size_t got) {
  FileKindCounts counts;
  count_file_bytes(counts, bytes, got);
  NavaidRecord rec;
  // Only whole blocks are split into records: of 600 bytes, the blocks at 0 and 255 are, while the
  // last 90 count as bytes alone.
  for (std::size_t at = 0; at + kBlockBytes <= got; at += kBlockBytes)
    for (std::size_t slot = 0; slot < kSlotsPerBlock; ++slot) {
      std::copy_n(bytes + at + record_offset(slot), kRecordBytes, rec.bytes.begin());
      if (rec.bytes[0] != 0) count_file_record(counts, rec);
    }
  if (const char* problem = file_kind_problem(file_kind(counts))) fail(in.name + ": " + problem);
}

// Maps the file in's stream reads, for reading in place: false when it
// cannot be, the stream then read instead. Another program may cut the
// file short meanwhile: the run then ends as a failure, not by the fault.
bool map_in_place(BlockFile& in, const std::string& name) {
  if (in.file == stdin || platform::map_file_read(in.mapped, name.c_str()) != 0) return false;
  const std::string line = warning_line(in.name + ": cut short while it was read");
  if (platform::guard_mapping(in.mapped, line, kExitTrouble)) return true;
  // Without the guard the mapping is given up, so that open_data_file falls back to the stream.
  platform::unmap_file(in.mapped);
  return false;
}

}  // namespace

void open_data_file(BlockFile& in, const std::string& name) {
  open_block_file(in, name);
  if (map_in_place(in, name)) {
    in.in_place = true;
    in.size = in.mapped.size;
    judge_data_file(in, in.mapped.bytes, std::min(in.mapped.size, kJudgedBlocks * kBlockBytes));
    return;
  }
  // A stream that cannot seek, such as a pipe, skips this and keeps size 0, which means unknown.
  if (in.file != stdin && std::fseek(in.file, 0, SEEK_END) == 0) {
    const long end = std::ftell(in.file);
    if (std::fseek(in.file, 0, SEEK_SET) != 0) fail_system(in.name, "cannot read", errno);
    in.size = end > 0 ? static_cast<std::uint64_t>(end) : 0;
  }
  in.ahead.resize(kJudgedBlocks * kBlockBytes);
  const std::size_t got = std::fread(in.ahead.data(), 1, in.ahead.size(), in.file);
  if (got < in.ahead.size() && std::ferror(in.file)) fail_system(in.name, "cannot read", errno);
  // Trimmed to what arrived, since read_block takes ahead.size() as the end of the buffered bytes.
  in.ahead.resize(got);
  judge_data_file(in, in.ahead.data(), got);
}

bool read_block(BlockFile& in) {
  if (in.in_place) {
    const std::size_t at = static_cast<std::size_t>(in.blocks) * kBlockBytes;
    // The inner min keeps the subtraction from wrapping below zero. With 600 bytes mapped and 2
    // blocks read, at is 510 and got is 90, the tail.
    const std::size_t got =
        std::min(in.block.size(), in.mapped.size - std::min(at, in.mapped.size));
    if (got > 0) std::copy_n(in.mapped.bytes + at, got, in.block.begin());
    if (got == in.block.size()) {
      ++in.blocks;
      return true;
    }
    // Only the first got bytes of block are new; the rest still hold the block before.
    in.tail_bytes = got;
    return false;
  }
  if (in.ahead_at < in.ahead.size()) {
    const std::size_t got = std::min(in.block.size(), in.ahead.size() - in.ahead_at);
    std::copy_n(in.ahead.begin() + static_cast<std::ptrdiff_t>(in.ahead_at), got, in.block.begin());
    in.ahead_at += got;
    if (got == in.block.size()) {
      ++in.blocks;
      return true;
    }
    in.tail_bytes = got;  // the look-ahead ended inside a block: so did the file
    return false;
  }
  // Reached once the buffer is used up, or at once after open_block_file, which reads nothing
  // ahead.
  const std::size_t got = std::fread(in.block.data(), 1, in.block.size(), in.file);
  if (got == in.block.size()) {
    ++in.blocks;
    return true;
  }
  if (std::ferror(in.file)) fail_system(in.name, "cannot read", errno);
  in.tail_bytes = got;
  return false;
}

void require_whole_blocks(const BlockFile& in) {
  if (in.tail_bytes == 0) return;
  fail(in.name + ": " + std::to_string(in.tail_bytes) +
       " bytes after the last whole block (the size is not a multiple of 255)");
}

void close_block_file(BlockFile& in) {
  if (in.file != nullptr && in.file != stdin) std::fclose(in.file);
  // Cleared so that a second close does not call fclose again; blocks and tail_bytes stay
  // readable.
  in.file = nullptr;
  platform::unmap_file(in.mapped);
  in.in_place = false;
}

std::string place_text(std::uint64_t order) {
  // Both numbers count from 1: order 11 gives 11 / 5 + 1 = 3 and 11 % 5 + 1 = 2.
  return "block " + std::to_string(order / kSlotsPerBlock + 1) + ", slot " +
         std::to_string(order % kSlotsPerBlock + 1);
}

}  // namespace navtool
