// bench_data DIR [WORLD]: writes the data of the whole-program benchmark
// into DIR.
//
//   MASTER.DAT  30,000 records in 6,000 blocks, 2,767 of them with two
//               facility types: 32,767 sort items, the most one sort takes.
//   MASTER1K.DAT 1,000 records of one facility type each: 1,000 sort items,
//               a small master for the fixed cost of a sort.
//   UPDATE.DAT  5,000 records: 2,000 new keys (added), 2,000 keys of the
//               master with new contents (updated), 1,000 keys of the master
//               whose name begins "*D" (deleted); shuffled.
//   MASTER.TXT  one 75-byte line per master sort item: the record as 50
//   UPDATE.TXT  printable characters, the item's F,S,L key (24 characters,
//               the bytes build_key makes), a line feed. `LC_ALL=C sort
//               -t '~' -k1.51,1.74` orders them as S by F,S,L does.
//   WORLD.TXT   with WORLD (a data file: the world sample, WORLD.DAT of the
//               demo folder), the same lines for its sort items.
//
// The records come from bench_navaids.h, with its fixed seed: every run
// writes the same bytes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_navaids.h"
#include "commands/field_letters.h"
#include "commands/sort_item.h"
#include "commands/sort_job.h"
#include "commands/sort_key.h"
#include "records/blocks.h"
#include "records/packed_real.h"

namespace {

using namespace bench;

constexpr int kMasterRecords = 30'000;
constexpr int kTwoTypeRecords = 2'767;  // 30,000 + 2,767 = 32,767 items
constexpr int kAdded = 2'000, kUpdated = 2'000, kDeleted = 1'000;
constexpr int kSmallMasterRecords = 1'000;
constexpr std::size_t kTextRecordChars = 50;
constexpr std::size_t kTextLineBytes = 75;
static_assert(kTextRecordChars + kSortKeyCapacity + 1 == kTextLineBytes);

std::FILE* create(const std::string& dir, const char* name) {
  const std::string path = dir + "/" + name;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    std::perror(path.c_str());
    std::exit(1);
  }
  return file;
}

void close(std::FILE* file) {
  if (std::fclose(file) != 0) {
    std::perror("bench_data");
    std::exit(1);
  }
}

void write_data_file(const std::string& dir, const char* name, const std::vector<Navaid>& all) {
  std::FILE* file = create(dir, name);
  DataBlock block;
  std::size_t slot = 0;
  for (const Navaid& n : all) {
    const NavaidRecord rec = test_support::make_record(n);
    std::memcpy(block.bytes.data() + record_offset(slot), rec.bytes.data(), kRecordBytes);
    if (++slot == kSlotsPerBlock) {
      std::fwrite(block.bytes.data(), 1, kBlockBytes, file);
      block = DataBlock{};
      slot = 0;
    }
  }
  if (slot != 0) std::fwrite(block.bytes.data(), 1, kBlockBytes, file);
  close(file);
}

// One line per sort item of the records (each record once for each of its
// facility types, as the sort's input step hands them over): the item's
// record as text, its F,S,L key.
void write_text_lines(const std::string& dir, const char* name,
                      const std::vector<NavaidRecord>& records) {
  std::FILE* file = create(dir, name);
  sort_job.kind = SortKind::kSort;
  sort_job.fields = field_letters_of("FSL");
  namespace rf = record_field;
  for (const NavaidRecord& rec : records) {
    for (std::size_t t = 0; t < rf::kFacilityTypeWidth; ++t) {
      const auto type = static_cast<char>(rec.bytes[rf::kFacilityType + t]);
      if (t > 0 && type == ' ') continue;
      std::memcpy(current_item.bytes.data(), rec.bytes.data(), kRecordBytes);
      current_item.bytes[rf::kFacilityType] = static_cast<std::uint8_t>(type);
      current_item.bytes[rf::kFacilityType + 1] = ' ';
      build_key();
      const auto chars = [&rec](std::size_t offset, std::size_t width) {
        return std::string(reinterpret_cast<const char*>(rec.bytes.data()) + offset, width);
      };
      char line[kTextLineBytes + 64];
      std::snprintf(line, sizeof line, "%-5.5s%c %-20.20s%+03d%04.1f%+04d%04.1f%5d%02d%c",
                    chars(rf::kIdent, rf::kIdentWidth).c_str(), type,
                    chars(rf::kName, rf::kNameWidth).c_str(), record_int16(rec, rf::kLatDegrees),
                    std::fabs(packed_real_value(record_real(rec, rf::kLatMinutes))),
                    record_int16(rec, rf::kLonDegrees),
                    std::fabs(packed_real_value(record_real(rec, rf::kLonMinutes))),
                    record_int16(rec, rf::kElevation),
                    static_cast<int>(packed_real_value(record_real(rec, rf::kVariation))),
                    static_cast<char>(rec.bytes[rf::kVariationDir]));
      std::size_t length = std::strlen(line);
      while (length < kTextRecordChars) line[length++] = ' ';
      length = kTextRecordChars;
      const std::string_view key = item_key(current_item);
      for (std::size_t i = 0; i < kSortKeyCapacity; ++i) {
        line[length++] = i < key.size() ? key[i] : ' ';
      }
      line[length++] = '\n';
      std::fwrite(line, 1, length, file);
    }
  }
  close(file);
}

std::vector<NavaidRecord> records_of(const std::vector<Navaid>& all) {
  std::vector<NavaidRecord> records;
  for (const Navaid& n : all) records.push_back(test_support::make_record(n));
  return records;
}

// The records of the data file at path that the sort's input takes.
std::vector<NavaidRecord> read_data_file(const char* path) {
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) {
    std::perror(path);
    std::exit(1);
  }
  std::vector<NavaidRecord> records;
  DataBlock block;
  while (std::fread(block.bytes.data(), 1, kBlockBytes, file) == kBlockBytes) {
    for (std::size_t slot = 0; slot < kSlotsPerBlock; ++slot) {
      const std::uint8_t* bytes = block.bytes.data() + record_offset(slot);
      if (sort_input_skips_slot(bytes)) continue;
      NavaidRecord rec;
      std::memcpy(rec.bytes.data(), bytes, kRecordBytes);
      records.push_back(rec);
    }
  }
  std::fclose(file);
  return records;
}

// The update: changed copies of some master records, deletions of others,
// and new records, in no order.
std::vector<Navaid> make_update(const std::vector<Navaid>& master) {
  std::vector<std::size_t> picks(master.size());
  for (std::size_t i = 0; i < picks.size(); ++i) picks[i] = i;
  std::shuffle(picks.begin(), picks.end(), random_engine);
  std::vector<Navaid> update;
  for (int i = 0; i < kUpdated + kDeleted; ++i) {
    Navaid n = master[picks[i]];
    n.types = n.types.substr(0, 1);  // the record key: ident and first type
    if (i < kUpdated) {
      n.frequency = frequency_for(n.types[0]);
      n.elevation = uniform(-60, 12'000);
      if (uniform(0, 3) == 0) n.name = town_name();
    } else {
      n.name = "*DELETE";
    }
    update.push_back(n);
  }
  for (int i = 0; i < kAdded; ++i) update.push_back(new_navaid(uniform(0, 19) == 0));
  std::shuffle(update.begin(), update.end(), random_engine);
  return update;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: bench_data DIR [WORLD]\n");
    return 2;
  }
  const std::string dir = argv[1];
  std::vector<Navaid> master;
  for (int i = 0; i < kMasterRecords; ++i) master.push_back(new_navaid(i < kTwoTypeRecords));
  std::shuffle(master.begin(), master.end(), random_engine);
  const std::vector<Navaid> update = make_update(master);
  // Drawn after the others, which stay as they were.
  std::vector<Navaid> small_master;
  for (int i = 0; i < kSmallMasterRecords; ++i) small_master.push_back(new_navaid(false));
  write_data_file(dir, "MASTER.DAT", master);
  write_data_file(dir, "UPDATE.DAT", update);
  write_data_file(dir, "MASTER1K.DAT", small_master);
  write_text_lines(dir, "MASTER.TXT", records_of(master));
  write_text_lines(dir, "UPDATE.TXT", records_of(update));
  if (argc == 3) write_text_lines(dir, "WORLD.TXT", read_data_file(argv[2]));
  return 0;
}
