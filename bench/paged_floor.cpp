// paged_floor MASTER PAGES_WRITTEN PAGES_READ: the least a sort by F,S,L
// with a new index can cost on this machine with the design's paging, so
// the whole-program benchmark shows how far S is from it.
//
// It does the job of S by F,S,L with the index rebuilt and no listing,
// with the program's own record layout and key builder, but nothing the
// job does not need: the master read in 64 KiB requests, its records and
// packed keys kept in memory, PAGES_WRITTEN writes and PAGES_READ reads of
// 65,024-byte pages at page offsets of a work file (the page transfers S
// makes on the same master), one std::sort of the packed keys, then
// AIRPORTS.NEW and AIRINDEX.NEW written from the sorted order in 64 KiB
// requests and the work file removed. Writes into the current directory;
// exits 1 on any failure.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "commands/sort_fields.h"
#include "commands/sort_item.h"
#include "commands/sort_job.h"
#include "commands/sort_key.h"
#include "records/blocks.h"
#include "platform/files.h"

namespace {

constexpr std::size_t kPageBytes = 65024;
constexpr std::size_t kItemsPerPage = kPageBytes / kSortItemBytes;
constexpr std::size_t kRequestBytes = 257 * kBlockBytes;  // whole blocks, 64 KiB
constexpr std::size_t kMaxItems = 32767;                  // the most one sort takes

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "paged_floor: %s failed\n", what);
  std::exit(1);
}

// An item's key as three big-endian words (the characters past its count
// zero) and its count, then the item's number: ordered as the program
// orders the items.
struct PackedKey {
  std::uint64_t words[3];
  std::uint32_t count;
  std::uint32_t item;
};

bool key_less(const PackedKey& a, const PackedKey& b) {
  if (a.words[0] != b.words[0]) return a.words[0] < b.words[0];
  if (a.words[1] != b.words[1]) return a.words[1] < b.words[1];
  if (a.words[2] != b.words[2]) return a.words[2] < b.words[2];
  return a.count < b.count;
}

PackedKey pack_key(const std::uint8_t* item, std::uint32_t number) {
  PackedKey key{{0, 0, 0}, item[kItemKeyCountOffset], number};
  for (std::size_t w = 0; w < 3; ++w) {
    std::uint64_t word;
    std::memcpy(&word, item + kItemKeyOffset + 8 * w, sizeof word);
    word = __builtin_bswap64(word);
    const std::size_t chars = key.count > 8 * w ? key.count - 8 * w : 0;
    if (chars < 8) word = chars == 0 ? 0 : word & (~std::uint64_t{0} << (64 - 8 * chars));
    key.words[w] = word;
  }
  return key;
}

// Output in requests of kRequestBytes, as whole blocks.
struct FloorOutput {
  platform::FileHandle file;
  std::array<std::uint8_t, kRequestBytes> buffer;
  std::size_t pending = 0;
  std::array<std::uint8_t, kBlockBytes> block{};
  std::size_t slot = 0;
};

void flush(FloorOutput& out) {
  std::size_t moved = 0;
  if (platform::file_write(out.file, out.buffer.data(), out.pending, moved) != 0 ||
      moved != out.pending) {
    fail("an output write");
  }
  out.pending = 0;
}

void put_block(FloorOutput& out) {
  std::memcpy(out.buffer.data() + out.pending, out.block.data(), kBlockBytes);
  out.pending += kBlockBytes;
  out.block.fill(0);
  out.slot = 0;
  if (out.pending == kRequestBytes) flush(out);
}

void place(FloorOutput& out, const std::uint8_t* entry, std::size_t width, std::size_t per_block) {
  std::memcpy(out.block.data() + out.slot * width, entry, width);
  if (++out.slot == per_block) put_block(out);
}

void finish(FloorOutput& out) {
  if (out.slot != 0) put_block(out);
  if (out.pending != 0) flush(out);
  if (platform::file_close(out.file) != 0) fail("closing an output");
}

// The items in input order: each one's record and packed key. Static, as
// the program's buffers are: memory is touched only where items go.
struct FloorItems {
  // The records, then room for a whole page read from the last of them.
  std::array<std::uint8_t, kMaxItems * kRecordBytes + kPageBytes> records;
  std::array<PackedKey, kMaxItems> keys;
  std::size_t count;
};

FloorItems floor_items;
std::array<std::uint8_t, kRequestBytes> request;
std::array<std::uint8_t, kPageBytes> page;
FloorOutput data_output;
FloorOutput index_output;

// Completes current_item's key and keeps the item's record and key.
void put_item() {
  FloorItems& f = floor_items;
  build_key();
  if (f.count == kMaxItems) fail("the item count");
  std::memcpy(f.records.data() + f.count * kRecordBytes, current_item.bytes.data(), kRecordBytes);
  f.keys[f.count] = pack_key(current_item.bytes.data(), static_cast<std::uint32_t>(f.count));
  ++f.count;
}

void create(FloorOutput& out, const char* name) {
  if (platform::file_create(out.file, name) != 0) fail("creating an output");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: paged_floor MASTER PAGES_WRITTEN PAGES_READ\n");
    return 2;
  }
  const long pages_written = std::strtol(argv[2], nullptr, 10);
  const long pages_read = std::strtol(argv[3], nullptr, 10);
  sort_job.kind = SortKind::kSort;
  place_sort_fields("FSL");

  // The items, each record once per facility type, as the input step makes them.
  platform::FileHandle master;
  if (platform::file_open_read(master, argv[1]) != 0) fail("opening the master");
  for (;;) {
    std::size_t moved = 0;
    if (platform::file_read(master, request.data(), kRequestBytes, moved) != 0) fail("a read");
    if (moved == 0) break;
    // A request of whole blocks brings whole blocks from a file of them.
    for (std::size_t at = 0; at + kSlotsPerBlock * kRecordBytes <= moved; at += kBlockBytes) {
      for (std::size_t slot = 0; slot < kSlotsPerBlock; ++slot) {
        const std::uint8_t* rec = request.data() + at + slot * kRecordBytes;
        if (rec[0] == ' ' || rec[0] == 0) continue;
        std::memcpy(current_item.bytes.data(), rec, kRecordBytes);
        current_item.bytes[record_field::kFacilityType + 1] = ' ';
        put_item();
        const std::uint8_t second_type = rec[record_field::kFacilityType + 1];
        if (second_type != ' ') {
          current_item.bytes[record_field::kFacilityType] = second_type;
          put_item();
        }
      }
    }
  }
  platform::file_close(master);
  const std::size_t count = floor_items.count;
  const std::size_t pages = (count + kItemsPerPage - 1) / kItemsPerPage;
  // The bytes of a page written come from the records, round them.
  const std::size_t source_pages = std::max<std::size_t>(count * kRecordBytes / kPageBytes, 1);

  // The page transfers, round the pages.
  platform::FileHandle work;
  if (platform::file_create_new(work, "FLOOR.WRK", true) != 0) fail("creating the work file");
  for (long n = 0; n < pages_written; ++n) {
    const std::size_t p = static_cast<std::size_t>(n) % pages;
    std::size_t moved = 0;
    if (platform::file_write_at(work, floor_items.records.data() + (p % source_pages) * kPageBytes,
                                kPageBytes, p * kPageBytes, moved) != 0 ||
        moved != kPageBytes) {
      fail("a page write");
    }
  }
  for (long n = 0; n < pages_read; ++n) {
    const std::size_t p = static_cast<std::size_t>(n) % pages;
    std::size_t moved = 0;
    if (platform::file_read_at(work, page.data(), kPageBytes, p * kPageBytes, moved) != 0 ||
        moved != kPageBytes) {
      fail("a page read");
    }
  }

  std::sort(floor_items.keys.begin(), floor_items.keys.begin() + static_cast<std::ptrdiff_t>(count),
            key_less);

  create(data_output, "AIRPORTS.NEW");
  create(index_output, "AIRINDEX.NEW");
  for (std::size_t k = 0; k < count; ++k) {
    const std::uint8_t* rec =
        floor_items.records.data() + std::size_t{floor_items.keys[k].item} * kRecordBytes;
    place(data_output, rec, kRecordBytes, kSlotsPerBlock);
    place(index_output, rec, kIndexEntryBytes, kEntriesPerIndexBlock);
  }
  finish(data_output);
  finish(index_output);
  platform::file_close(work);
  if (platform::file_remove("FLOOR.WRK") != 0) fail("removing the work file");
  std::printf("%zu items, %zu pages\n", count, pages);
  return 0;
}
