// bench_data DIR: writes the data of the whole-program benchmark into DIR.
//
//   MASTER.DAT  30,000 records in 6,000 blocks, 2,767 of them with two
//               facility types: 32,767 sort items, the most one sort takes.
//   UPDATE.DAT  5,000 records: 2,000 new keys (added), 2,000 keys of the
//               master with new contents (updated), 1,000 keys of the master
//               whose name begins "*D" (deleted); shuffled.
//   MASTER.TXT  one 75-byte line per master sort item: the record as 50
//   UPDATE.TXT  printable characters, the item's F,S,L key (24 characters,
//               the bytes build_key makes), a line feed. `LC_ALL=C sort
//               -t '~' -k1.51,1.74` orders them as S by F,S,L does.
//
// The records are made as a user's database would hold them: idents of
// three to five letters, names "TOWN,ST" with state codes, positions over
// both hemispheres, frequencies by facility type. A fixed seed makes every
// run write the same bytes.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "dbops/sort_fields.h"
#include "dbops/sort_item.h"
#include "dbops/sort_key.h"
#include "navfiles/blocks.h"
#include "navfiles/real_encoder.h"
#include "shell/program_state.h"

namespace {

constexpr int kMasterRecords = 30'000;
constexpr int kTwoTypeRecords = 2'767;  // 30,000 + 2,767 = 32,767 items
constexpr int kAdded = 2'000, kUpdated = 2'000, kDeleted = 1'000;
constexpr std::size_t kTextRecordChars = 50;
constexpr std::size_t kTextLineBytes = 75;
static_assert(kTextRecordChars + kSortKeyCapacity + 1 == kTextLineBytes);

constexpr std::array<const char*, 60> kStates = {
    "AL", "AK", "AZ", "AR", "CA", "CO", "CT", "DE", "FL", "GA", "HI", "ID", "IL", "IN", "IA",
    "KS", "KY", "LA", "ME", "MD", "MA", "MI", "MN", "MS", "MO", "MT", "NE", "NV", "NH", "NJ",
    "NM", "NY", "NC", "ND", "OH", "OK", "OR", "PA", "RI", "SC", "SD", "TN", "TX", "UT", "VT",
    "VA", "WA", "WV", "WI", "WY", "PR", "GU", "AS", "VI", "NT", "QL", "WA", "SP", "RJ", "BA"};
constexpr std::array<const char*, 24> kSyllables = {
    "AB", "BEL", "CAR", "DEN", "EL", "FOR", "GRAN", "HAR", "IN", "JACK", "KING", "LAN",
    "MON", "NOR", "OAK", "PORT", "RID", "SAN", "TON", "VAL", "WEST", "VILLE", "DALE", "FIELD"};

std::mt19937 random_engine(20240517);

int uniform(int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(random_engine);
}

// A record as the generator thinks of it, before it becomes bytes.
struct Navaid {
  std::string ident;  // 3 to 5 letters
  std::string types;  // one or two facility letters
  double frequency = 0;
  std::string name;   // "TOWN,ST", at most 20 characters
  int lat_degrees = 0;
  double lat_minutes = 0;  // with the sign of the position
  int lon_degrees = 0;
  double lon_minutes = 0;
  double variation = 0;
  char variation_dir = 'E';
  int elevation = 0;
};

std::set<std::string> used_idents;

std::string new_ident(char type) {
  for (;;) {
    const int letters = type == 'W' ? 5 : type == 'A' ? 4 : type == 'N' ? uniform(2, 3) : 3;
    std::string ident;
    for (int i = 0; i < letters; ++i) ident += static_cast<char>('A' + uniform(0, 25));
    if (type == 'A' && uniform(0, 2) == 0) ident[0] = 'K';
    if (used_idents.insert(ident).second) return ident;
  }
}

std::string town_name() {
  std::string town;
  const int parts = uniform(1, 3);
  for (int i = 0; i < parts; ++i) town += kSyllables[uniform(0, kSyllables.size() - 1)];
  if (uniform(0, 5) == 0) town = "PORT " + town;
  const std::string state = kStates[uniform(0, kStates.size() - 1)];
  const std::string separator = uniform(0, 9) == 0 ? ", " : ",";
  const std::size_t room = 20 - separator.size() - state.size();
  if (town.size() > room) town.resize(room);
  return town + separator + state;
}

double frequency_for(char type) {
  switch (type) {
    case 'V': return 108.0 + 0.05 * uniform(0, 199);
    case 'N': return uniform(190, 535);
    case 'A': return uniform(0, 1) ? 118.0 + 0.025 * uniform(0, 719) : 0.0;
    default: return 0.0;
  }
}

// Two positions in three north of the equator, one in three west of
// Greenwich in the east; minutes carry the sign of the degrees.
void place(Navaid& n) {
  n.lat_degrees = uniform(-55, 70);
  n.lon_degrees = uniform(0, 2) == 0 ? uniform(0, 179) : -uniform(0, 179);
  const double lat_minutes = uniform(0, 599) / 10.0;
  const double lon_minutes = uniform(0, 599) / 10.0;
  n.lat_minutes = n.lat_degrees < 0 ? -lat_minutes : lat_minutes;
  n.lon_minutes = n.lon_degrees < 0 ? -lon_minutes : lon_minutes;
}

Navaid new_navaid(bool two_types) {
  static constexpr std::array<const char*, 3> kPairs = {"VT", "VD", "NA"};
  static constexpr char kSingles[] = "AAAWWWWVVNNNF";
  Navaid n;
  n.types = two_types ? kPairs[uniform(0, kPairs.size() - 1)]
                      : std::string(1, kSingles[uniform(0, sizeof kSingles - 2)]);
  n.ident = new_ident(n.types[0]);
  n.frequency = frequency_for(n.types[0]);
  n.name = town_name();
  place(n);
  n.variation = uniform(0, 250) / 10.0;
  n.variation_dir = uniform(0, 1) ? 'E' : 'W';
  n.elevation = uniform(-60, 12'000);
  return n;
}

PackedReal packed(double value) {
  PackedReal p;
  if (encode_real(value, p) != RealEncodeResult::ok) {
    std::fprintf(stderr, "bench_data: %g cannot be stored\n", value);
    std::exit(1);
  }
  return p;
}

void put_chars(NavaidRecord& rec, std::size_t at, std::size_t width, const std::string& text) {
  for (std::size_t i = 0; i < width; ++i) {
    rec.bytes[at + i] = static_cast<std::uint8_t>(i < text.size() ? text[i] : ' ');
  }
}

NavaidRecord record_of(const Navaid& n) {
  namespace f = record_field;
  NavaidRecord rec;
  put_chars(rec, f::kIdent, f::kIdentWidth, n.ident);
  put_chars(rec, f::kFacilityType, f::kFacilityTypeWidth, n.types);
  set_record_real(rec, f::kFrequency, packed(n.frequency));
  put_chars(rec, f::kName, f::kNameWidth, n.name);
  set_record_int16(rec, f::kLatDegrees, static_cast<std::int16_t>(n.lat_degrees));
  set_record_real(rec, f::kLatMinutes, packed(n.lat_minutes));
  set_record_int16(rec, f::kLonDegrees, static_cast<std::int16_t>(n.lon_degrees));
  set_record_real(rec, f::kLonMinutes, packed(n.lon_minutes));
  set_record_real(rec, f::kVariation, packed(n.variation));
  rec.bytes[f::kVariationDir] = static_cast<std::uint8_t>(n.variation_dir);
  set_record_int16(rec, f::kElevation, static_cast<std::int16_t>(n.elevation));
  return rec;
}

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
    const NavaidRecord rec = record_of(n);
    std::memcpy(block.bytes.data() + slot * kRecordBytes, rec.bytes.data(), kRecordBytes);
    if (++slot == kSlotsPerBlock) {
      std::fwrite(block.bytes.data(), 1, kBlockBytes, file);
      block = DataBlock{};
      slot = 0;
    }
  }
  if (slot != 0) std::fwrite(block.bytes.data(), 1, kBlockBytes, file);
  close(file);
}

// One line per sort item: the item's record as text, its F,S,L key.
void write_text_lines(const std::string& dir, const char* name, const std::vector<Navaid>& all) {
  std::FILE* file = create(dir, name);
  program_state.menu_choice = 'S';
  place_sort_fields("FSL");
  for (const Navaid& n : all) {
    for (char type : n.types) {
      const NavaidRecord rec = record_of(n);
      std::memcpy(current_item.bytes.data(), rec.bytes.data(), kRecordBytes);
      current_item.bytes[record_field::kFacilityType] = static_cast<std::uint8_t>(type);
      current_item.bytes[record_field::kFacilityType + 1] = ' ';
      build_key();
      char line[kTextLineBytes + 64];
      std::snprintf(line, sizeof line, "%-5.5s%c %-20.20s%+03d%04.1f%+04d%04.1f%5d%02d%c",
                    n.ident.c_str(), type, n.name.c_str(), n.lat_degrees,
                    std::fabs(n.lat_minutes), n.lon_degrees, std::fabs(n.lon_minutes),
                    n.elevation, static_cast<int>(n.variation), n.variation_dir);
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
  if (argc != 2) {
    std::fprintf(stderr, "usage: bench_data DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  std::vector<Navaid> master;
  for (int i = 0; i < kMasterRecords; ++i) master.push_back(new_navaid(i < kTwoTypeRecords));
  std::shuffle(master.begin(), master.end(), random_engine);
  const std::vector<Navaid> update = make_update(master);
  write_data_file(dir, "MASTER.DAT", master);
  write_data_file(dir, "UPDATE.DAT", update);
  write_text_lines(dir, "MASTER.TXT", master);
  write_text_lines(dir, "UPDATE.TXT", update);
  return 0;
}
