// paged_floor S MASTER PAGES_WRITTEN PAGES_READ
// paged_floor U UPDATE MASTER PAGES_WRITTEN PAGES_READ
// paged_floor E MASTER FIELDS STATES LAT_LOW LAT_HIGH LON_LOW LON_HIGH
// paged_floor SE MASTER
// The floors of the whole-program benchmark: the least a sort by F,S,L
// with a new index (S), an update with a new index (U) or an extract (E)
// can cost on this machine, so that the benchmark shows how far the
// program is from each. S and U keep the design's paging; with no page
// transfers asked for (0 0) they are the job held in memory, the physical
// floor beside the design's.
//
// S does the job of S by F,S,L with the index rebuilt and no listing, with
// the program's own record layout and key builder, but nothing the job does
// not need: the master read in 64 KiB requests, its records and packed keys
// kept in memory, PAGES_WRITTEN writes and PAGES_READ reads of 65,024-byte
// pages at page offsets of a work file (the page transfers S makes on the
// same master), one std::sort of the packed keys, then AIRPORTS.NEW and
// AIRINDEX.NEW written from the sorted order in 64 KiB requests and the
// work file removed.
//
// U does the same for the update: the update's items sorted and written to
// AIRPORTS.TMP, the master's items with the page transfers of both sorts
// (PAGES_WRITTEN, PAGES_READ) and sorted, AIRPORTS.TMP read back, the two
// merged by record key into AIRPORTS.NEW and AIRINDEX.NEW (added, copied,
// updated, deleted as the program decides), AIRPORTS.TMP and the work file
// removed.
//
// E selects the master's records by the program's own test of the
// criteria (FIELDS as the field answer, e.g. SL; the state codes and the
// four bounds in whole degrees) and writes them to AIRPORTS.EXT in 64 KiB
// requests: the bytes E writes with no index and no listing.
//
// SE is S done by the program's sort engine: the items handed to it as
// the input step makes them, ordered by the program's own quicksort on
// its pages and work file (the page transfers are the engine's), and
// taken back in order into the two outputs as S writes them. Beside S, a
// figure of what the engine's rules cost; beside the program, what the
// program spends outside its engine.
//
// With ORVANE_FLOOR_DURABLE=1 in the environment every output is synced to
// the disk before it is closed and the folder after the last, as the
// program's durable commit does (the whole-program benchmark turns it on
// when it sees the program's sync calls); with ORVANE_FLOOR_REPLACE=1 the
// outputs are written beside their names (name.$$$) and renamed over them
// at the end, as the program's are: a figure of what that rule costs.
//
// Writes into the current directory; exits 1 on any failure.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "commands/extract_criteria.h"
#include "commands/field_letters.h"
#include "commands/sort_item.h"
#include "commands/sort_job.h"
#include "commands/sort_key.h"
#include "commands/sort_phases.h"
#include "platform/files.h"
#include "records/blocks.h"
#include "sort/sort_engine.h"
#include "sort/sort_steps.h"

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
  bool any = false;               // an entry was placed
  const char* name = "";          // the name it has when done
  bool temporary = false;         // removed by the job: never synced nor written beside
  std::array<char, 64> beside{};  // with replacing, the name it is written under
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
  out.any = true;
  std::memcpy(out.block.data() + out.slot * width, entry, width);
  if (++out.slot == per_block) put_block(out);
}

// Whether the outputs are synced to the disk (ORVANE_FLOOR_DURABLE=1), and
// whether they are written beside their names and renamed over them
// (ORVANE_FLOOR_REPLACE=1), as the program's outputs are.
bool durable = false;
bool replacing = false;

// A file given nothing is one all-zero block, as the program's writers make
// it. The durable commit syncs each output before it is closed.
void finish(FloorOutput& out) {
  if (out.slot != 0 || !out.any) put_block(out);
  if (out.pending != 0) flush(out);
  if (durable && !out.temporary && platform::file_sync(out.file) != 0) fail("syncing an output");
  if (platform::file_close(out.file) != 0) fail("closing an output");
}

// Begins an output under name, or beside it when replacing.
void create(FloorOutput& out, const char* name, bool temporary = false) {
  out.pending = 0;
  out.block.fill(0);
  out.slot = 0;
  out.any = false;
  out.name = name;
  out.temporary = temporary;
  if (!replacing || temporary) {
    if (platform::file_create(out.file, name) != 0) fail("creating an output");
    return;
  }
  std::snprintf(out.beside.data(), out.beside.size(), "%s.$$$", name);
  if (platform::file_create_new(out.file, out.beside.data(), false) != 0)
    fail("creating an output");
}

// After the job's outputs are finished: each renamed over its name when
// replacing, then the folder synced for the durable commit.
void commit(std::initializer_list<FloorOutput*> outputs) {
  for (FloorOutput* out : outputs)
    if (replacing && platform::file_rename(out->beside.data(), out->name) != 0)
      fail("renaming an output");
  if (durable && platform::folder_sync_of((*outputs.begin())->name) != 0)
    fail("syncing the folder");
}

// The items of one sort in input order: each one's record and packed key.
// Static, as the program's buffers are: memory is touched only where
// items go.
struct FloorItems {
  // The records, then room for a whole page read from the last of them.
  std::array<std::uint8_t, kMaxItems * kRecordBytes + kPageBytes> records;
  std::array<PackedKey, kMaxItems> keys;
  std::size_t count;
};

FloorItems master_items;
FloorItems update_items;
std::array<std::uint8_t, kRequestBytes> request;
std::array<std::uint8_t, kPageBytes> page;
FloorOutput data_output;
FloorOutput index_output;

const std::uint8_t* record_of(const FloorItems& f, std::size_t k) {
  return f.records.data() + std::size_t{f.keys[k].item} * kRecordBytes;
}

// Completes current_item's key and keeps the item's record and key.
void put_item(FloorItems& f) {
  build_key();
  if (f.count == kMaxItems) fail("the item count");
  std::memcpy(f.records.data() + f.count * kRecordBytes, current_item.bytes.data(), kRecordBytes);
  f.keys[f.count] = pack_key(current_item.bytes.data(), static_cast<std::uint32_t>(f.count));
  ++f.count;
}

// Calls take for each record of the data file at path, in order, reading
// it in requests of whole blocks; skips(slot) passes over a slot, as the
// sort's input (sort_input_skips_slot) or the record reader
// (reader_skips_slot) does.
template <typename Take>
void for_each_record(const char* path, bool (*skips)(const std::uint8_t*), Take take) {
  platform::FileHandle file;
  if (platform::file_open_read(file, path) != 0) fail("opening an input");
  for (;;) {
    std::size_t moved = 0;
    if (platform::file_read(file, request.data(), kRequestBytes, moved) != 0) fail("a read");
    if (moved == 0) break;
    // A request of whole blocks brings whole blocks from a file of them.
    for (std::size_t at = 0; at + kSlotsPerBlock * kRecordBytes <= moved; at += kBlockBytes) {
      for (std::size_t slot = 0; slot < kSlotsPerBlock; ++slot) {
        const std::uint8_t* rec = request.data() + at + slot * kRecordBytes;
        if (skips(rec)) continue;
        take(rec);
      }
    }
  }
  platform::file_close(file);
}

// The items of a data file, each record once per facility type, as the
// input step makes them, in order by key.
void sort_items(const char* path, FloorItems& f) {
  for_each_record(path, sort_input_skips_slot, [&f](const std::uint8_t* rec) {
    std::memcpy(current_item.bytes.data(), rec, kRecordBytes);
    current_item.bytes[record_field::kFacilityType + 1] = ' ';
    put_item(f);
    const std::uint8_t second_type = rec[record_field::kFacilityType + 1];
    if (second_type != ' ') {
      current_item.bytes[record_field::kFacilityType] = second_type;
      put_item(f);
    }
  });
  std::sort(f.keys.begin(), f.keys.begin() + static_cast<std::ptrdiff_t>(f.count), key_less);
}

// The page transfers of a sort of f's items, round its pages, in a work
// file that is removed again.
void page_transfers(const FloorItems& f, long pages_written, long pages_read) {
  const std::size_t pages = std::max<std::size_t>((f.count + kItemsPerPage - 1) / kItemsPerPage, 1);
  // The bytes of a page written come from the records, round them.
  const std::size_t source_pages = std::max<std::size_t>(f.count * kRecordBytes / kPageBytes, 1);
  platform::FileHandle work;
  if (platform::file_create_new(work, "FLOOR.WRK", true) != 0) fail("creating the work file");
  for (long n = 0; n < pages_written; ++n) {
    const std::size_t p = static_cast<std::size_t>(n) % pages;
    std::size_t moved = 0;
    if (platform::file_write_at(work, f.records.data() + (p % source_pages) * kPageBytes,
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
  platform::file_close(work);
  if (platform::file_remove("FLOOR.WRK") != 0) fail("removing the work file");
}

long records_kept = 0;

void keep(const std::uint8_t* rec) {
  ++records_kept;
  place(data_output, rec, kRecordBytes, kSlotsPerBlock);
  place(index_output, rec, kIndexEntryBytes, kEntriesPerIndexBlock);
}

void floor_sort(const char* master, long pages_written, long pages_read) {
  sort_job.kind = SortKind::kSort;
  sort_job.fields = field_letters_of("FSL");
  sort_items(master, master_items);
  page_transfers(master_items, pages_written, pages_read);
  create(data_output, "AIRPORTS.NEW");
  create(index_output, "AIRINDEX.NEW");
  for (std::size_t k = 0; k < master_items.count; ++k) keep(record_of(master_items, k));
  finish(data_output);
  finish(index_output);
  commit({&data_output, &index_output});
  std::printf("%zu items\n", master_items.count);
}

// The master SE sorts, for its input step.
const char* engine_master = "";

void engine_input() {
  for_each_record(engine_master, sort_input_skips_slot, [](const std::uint8_t* rec) {
    std::memcpy(current_item.bytes.data(), rec, kRecordBytes);
    current_item.bytes[record_field::kFacilityType + 1] = ' ';
    build_key();
    sort_put(current_item.bytes.data());
    const std::uint8_t second_type = rec[record_field::kFacilityType + 1];
    if (second_type != ' ') {
      current_item.bytes[record_field::kFacilityType] = second_type;
      build_key();
      sort_put(current_item.bytes.data());
    }
  });
}

void engine_output() {
  create(data_output, "AIRPORTS.NEW");
  create(index_output, "AIRINDEX.NEW");
  while (!sort_done()) {
    const std::uint8_t* const item = sort_next();
    if (item == nullptr) break;
    keep(item);  // the record leads the item
  }
  finish(data_output);
  finish(index_output);
  commit({&data_output, &index_output});
}

void floor_engine_sort(const char* master) {
  sort_job.kind = SortKind::kSort;
  sort_job.fields = field_letters_of("FSL");
  engine_master = master;
  const SortSteps steps{engine_input, kCommandSortSteps.order_items, engine_output};
  if (sort_run(kSortItemBytes, steps) != kSortOk) fail("the engine's sort");
  std::printf("%ld items\n", records_kept);
}

void floor_update(const char* update, const char* master, long pages_written, long pages_read) {
  sort_job.kind = SortKind::kUpdateFirst;
  sort_items(update, update_items);
  create(data_output, "AIRPORTS.TMP", true);
  for (std::size_t k = 0; k < update_items.count; ++k) {
    place(data_output, record_of(update_items, k), kRecordBytes, kSlotsPerBlock);
  }
  finish(data_output);

  sort_items(master, master_items);
  page_transfers(master_items, pages_written, pages_read);
  // The sorted update read back whole, its records in order.
  update_items.count = 0;
  for_each_record("AIRPORTS.TMP", sort_input_skips_slot, [](const std::uint8_t* rec) {
    std::memcpy(update_items.records.data() + update_items.count * kRecordBytes, rec, kRecordBytes);
    ++update_items.count;
  });
  create(data_output, "AIRPORTS.NEW");
  create(index_output, "AIRINDEX.NEW");
  std::size_t u = 0, m = 0;
  while (u < update_items.count || m < master_items.count) {
    const std::uint8_t* up = update_items.records.data() + u * kRecordBytes;
    const std::uint8_t* ma = m < master_items.count ? record_of(master_items, m) : nullptr;
    const int order = u == update_items.count ? 1
                      : ma == nullptr         ? -1
                                              : std::memcmp(up, ma, kRecordKeyBytes);
    if (order < 0) {
      keep(up);
      ++u;
    } else if (order > 0) {
      keep(ma);
      ++m;
    } else {
      if (up[record_field::kName] != '*' || up[record_field::kName + 1] != 'D') keep(up);
      ++u;
      ++m;
    }
  }
  finish(data_output);
  finish(index_output);
  commit({&data_output, &index_output});
  if (platform::file_remove("AIRPORTS.TMP") != 0) fail("removing AIRPORTS.TMP");
  std::printf("%ld records written\n", records_kept);
}

// A bound, a whole number of degrees.
std::int16_t bound(const char* text) {
  return static_cast<std::int16_t>(std::strtol(text, nullptr, 10));
}

void floor_extract(const char* master, const char* fields, const char* states,
                   const char* const bounds[4]) {
  reset_extract_criteria();
  extract_criteria.extract_fields.fill(' ');
  for (std::size_t k = 0; k < kExtractFieldSlots && fields[k] != 0; ++k)
    extract_criteria.extract_fields[k] = fields[k];
  extract_criteria.extract_states.assign(states);
  index_extract_states();
  extract_criteria.lat_low = bound(bounds[0]);
  extract_criteria.lat_high = bound(bounds[1]);
  extract_criteria.lon_low = bound(bounds[2]);
  extract_criteria.lon_high = bound(bounds[3]);
  create(data_output, "AIRPORTS.EXT");
  for_each_record(master, reader_skips_slot, [](const std::uint8_t* bytes) {
    NavaidRecord rec;
    std::memcpy(rec.bytes.data(), bytes, kRecordBytes);
    if (!record_selected(rec)) return;
    ++records_kept;
    place(data_output, bytes, kRecordBytes, kSlotsPerBlock);
  });
  finish(data_output);
  commit({&data_output});
  std::printf("%ld records extracted\n", records_kept);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view job = argc > 1 ? argv[1] : "";
  const auto on = [](const char* name) {
    const char* const setting = std::getenv(name);
    return setting != nullptr && std::string_view(setting) == "1";
  };
  durable = on("ORVANE_FLOOR_DURABLE");
  replacing = on("ORVANE_FLOOR_REPLACE");
  if (job == "S" && argc == 5) {
    floor_sort(argv[2], std::strtol(argv[3], nullptr, 10), std::strtol(argv[4], nullptr, 10));
  } else if (job == "U" && argc == 6) {
    floor_update(argv[2], argv[3], std::strtol(argv[4], nullptr, 10),
                 std::strtol(argv[5], nullptr, 10));
  } else if (job == "SE" && argc == 3) {
    floor_engine_sort(argv[2]);
  } else if (job == "E" && argc == 9) {
    floor_extract(argv[2], argv[3], argv[4], argv + 5);
  } else {
    std::fprintf(stderr,
                 "usage: paged_floor S MASTER PAGES_WRITTEN PAGES_READ\n"
                 "       paged_floor U UPDATE MASTER PAGES_WRITTEN PAGES_READ\n"
                 "       paged_floor E MASTER FIELDS STATES LAT_LOW LAT_HIGH LON_LOW LON_HIGH\n"
                 "       paged_floor SE MASTER\n");
    return 2;
  }
  return 0;
}
