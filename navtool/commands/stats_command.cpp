// The make-up of data files: slots, records (a station's halves joined, as
// find shows them, unless --halves), counts by facility code (a record of
// two types counts once for each, as the sort hands it over once for each)
// and by state code (the code E and the sort use), the box the positions
// span, and the record keys found more than once, which the update merge
// tells apart by state code and position (check says where it cannot).
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "navtool/access/block_file.h"
#include "navtool/access/facility_codes.h"
#include "navtool/access/record_position.h"
#include "navtool/access/sort_capacity.h"
#include "navtool/commands/command_line.h"
#include "navtool/commands/commands.h"
#include "navtool/commands/filter_options.h"
#include "navtool/formats/json_out.h"
#include "navtool/run/tool_exit.h"
#include "records/record_text.h"

namespace navtool {
namespace {

using Key = std::array<char, kRecordKeyBytes>;

// What stats writes for each file: a table (the default) or a JSON object.
constexpr std::string_view kStatsFormats[] = {"table", "json"};

// The command line of stats.
struct StatsCommandLine {
  std::vector<std::string> files;        // the data files, one table or object each
  std::string format{kStatsFormats[0]};  // of kStatsFormats
  FilterTexts filters;
};

StatsCommandLine stats_line;

// The records that hold the least and the most degrees of an axis so far;
// their CSV texts show the box.
struct AxisRange {
  double min = std::numeric_limits<double>::infinity(), max = -min;
  NavaidRecord at_min, at_max;
  WholeDegreesInside inside = whole_degrees_inside(min, max);  // of min and max
};

// A state code as the table shows it, trailing spaces left out, and how
// many records have it.
struct StateCount {
  std::array<char, 2> chars{};
  std::size_t length = 0;  // of chars shown: 0 to 2
  std::uint64_t records = 0;

  std::string_view text() const { return {chars.data(), length}; }
};

struct FileStats {
  std::string name;
  std::uint64_t blocks = 0, records = 0, empty_slots = 0;
  std::uint64_t joined = 0;                         // of the records, stations joined of two halves
  std::array<std::uint64_t, 256> facilities{};      // records by the byte of each facility code
  std::vector<StateCount> states;                   // ordered by their texts
  std::array<AxisRange, kPositionAxes.size()> box;  // lat, lon
  std::vector<std::pair<Key, std::uint64_t>> repeated;  // key and how many records have it
};

// The records' counts by state code, kept by the code's two bytes while a
// file is read and put in FileStats after it: no string and no map
// lookup a record. Two characters from ' ' to '_' (upper-casing leaves
// letters there, digits, the space and most signs) are counted in a
// table of 16 KB, a few pages touched; the few other codes in a list.
// Only the codes met are read and reset. Counts of 32 bits, as the
// places of find_repeated.
constexpr unsigned kTableFirst = 0x20, kTableChars = 64;  // ' ' to '_'

struct StateCounts {
  std::array<std::uint32_t, kTableChars * kTableChars> table;  // by the two characters
  std::vector<std::uint16_t> met;  // the places of table counted, as first met
  std::vector<std::pair<std::array<char, 2>, std::uint32_t>> others;  // codes beyond the table
};
StateCounts state_counts{};

void count_state(const NavaidRecord& rec) {
  std::array<char, 2> chars = {' ', ' '};  // the code, padded with spaces
  put_state_code(rec.bytes.data() + record_field::kName, chars.data());
  const unsigned first = static_cast<std::uint8_t>(chars[0]) - kTableFirst,
                 second = static_cast<std::uint8_t>(chars[1]) - kTableFirst;
  if (first < kTableChars && second < kTableChars) {
    const auto place = static_cast<std::uint16_t>(first * kTableChars + second);
    if (state_counts.table[place]++ == 0) state_counts.met.push_back(place);
    return;
  }
  for (auto& [code, records] : state_counts.others)
    if (code[0] == chars[0] && code[1] == chars[1]) {  // no call, chars kept in registers
      ++records;
      return;
    }
  state_counts.others.emplace_back(chars, 1);
}

// Moves the counts of state_counts into stats, ordered by their texts,
// and resets them.
void take_state_counts(FileStats& stats) {
  stats.states.clear();
  const auto add = [&stats](std::array<char, 2> chars, std::uint32_t records) {
    StateCount& state = stats.states.emplace_back();
    state.chars = chars;
    state.length = chars[1] != ' ' ? 2 : chars[0] != ' ' ? 1 : 0;
    state.records = records;
  };
  for (const std::uint16_t place : state_counts.met) {
    add({static_cast<char>(kTableFirst + place / kTableChars),
         static_cast<char>(kTableFirst + place % kTableChars)},
        state_counts.table[place]);
    state_counts.table[place] = 0;
  }
  for (const auto& [code, records] : state_counts.others) add(code, records);
  state_counts.met.clear();
  state_counts.others.clear();
  std::sort(stats.states.begin(), stats.states.end(),
            [](const StateCount& a, const StateCount& b) { return a.text() < b.text(); });
}

// The key of rec as a number that orders as the key does (char by char,
// as std::array's operator< compares them); key_of_number is the reverse.
constexpr unsigned kSignFlip = std::numeric_limits<char>::is_signed ? 0x80u : 0u;
static_assert(kRecordKeyBytes <= 8);

std::uint64_t key_number(const NavaidRecord& rec) {
  std::uint64_t number = 0;
  if constexpr (std::endian::native == std::endian::little) {
    // The key's bytes and the two after them loaded as one word (one load:
    // a word put together of smaller stores would wait for them), the
    // first the most significant.
    static_assert(kRecordBytes >= 8);
    std::memcpy(&number, rec.bytes.data(), 8);
    number = __builtin_bswap64(number) >> (8 * (8 - kRecordKeyBytes));
  } else {
    for (std::size_t i = 0; i < kRecordKeyBytes; ++i) number = number << 8 | rec.bytes[i];
  }
  constexpr std::uint64_t kFlips = (std::uint64_t{1} << (8 * kRecordKeyBytes)) / 0xFF * kSignFlip;
  return number ^ kFlips;
}

Key key_of_number(std::uint64_t number) {
  Key key;
  for (std::size_t k = key.size(); k-- > 0; number >>= 8)
    key[k] = static_cast<char>((number & 0xFF) ^ kSignFlip);
  return key;
}

void add_record(FileStats& stats, const NavaidRecord& rec) {
  ++stats.records;
  ++stats.facilities[static_cast<std::uint8_t>(facility_code(rec, 0))];
  if (facility_code_count(rec) == 2)
    ++stats.facilities[static_cast<std::uint8_t>(facility_code(rec, 1))];
  count_state(rec);
  for (std::size_t axis = 0; axis < kPositionAxes.size(); ++axis) {
    AxisRange& range = stats.box[axis];
    if (record_degrees_surely_inside(rec, kPositionAxes[axis], range.inside)) continue;
    const double degrees = record_degrees(rec, kPositionAxes[axis]);
    if (degrees < range.min) {
      range.min = degrees;
      range.at_min = rec;
    }
    if (degrees > range.max) {
      range.max = degrees;
      range.at_max = rec;
    }
    range.inside = whole_degrees_inside(range.min, range.max);
  }
}

// The keys had by more than one record, counted as the records come while
// they come in key order: a file the program's sort wrote holds them so,
// the repeated ones standing together, and needs no list of its keys.
struct KeyOrder {
  bool in_order = true;
  std::uint64_t key = 0, records = 0;  // the key of the run in hand (key_number) and its length
};

// Adds the run in hand to the repeated keys; for a run of more than one.
void add_key_run(FileStats& stats, const KeyOrder& order) {
  stats.repeated.emplace_back(key_of_number(order.key), order.records);
}

// Counts key into order's run, or starts the next; clears in_order at a
// key below the last.
inline void count_in_order(FileStats& stats, KeyOrder& order, std::uint64_t key) {
  if (key == order.key && order.records > 0) {
    ++order.records;
    return;
  }
  if (key < order.key) {
    order.in_order = false;
    return;
  }
  if (order.records > 1) add_key_run(stats, order);
  order.key = key;
  order.records = 1;
}

// The keys (key_number) had by more than one record, by key, for records
// that came out of key order: the records of each key are counted in a
// table of the first record of each key (open addressing, at most half
// full), so that only the repeated keys are sorted. Places are 32 bits: a
// file of more records could not be held.
void find_repeated(FileStats& stats, const std::vector<std::uint64_t>& keys) {
  stats.repeated.clear();
  constexpr std::uint32_t kFree = 0xFFFFFFFF;
  int bits = 4;  // of a slot's number
  while ((std::size_t{1} << bits) < 2 * keys.size()) ++bits;
  const std::size_t slots = std::size_t{1} << bits;
  std::vector<std::uint32_t> table(slots, kFree), count(keys.size(), 0);  // count: at the first
  for (std::uint32_t i = 0; i < keys.size(); ++i) {
    std::size_t slot = static_cast<std::size_t>((keys[i] * 0x9E3779B97F4A7C15u) >> (64 - bits));
    while (table[slot] != kFree && keys[table[slot]] != keys[i]) slot = (slot + 1) & (slots - 1);
    if (table[slot] == kFree) table[slot] = i;
    ++count[table[slot]];
  }
  std::vector<std::pair<std::uint64_t, std::uint64_t>> repeated;
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (count[i] > 1) repeated.emplace_back(keys[i], count[i]);
  std::sort(repeated.begin(), repeated.end());
  for (const auto& [key, n] : repeated) stats.repeated.emplace_back(key_of_number(key), n);
}

FileStats file_stats(const std::string& name, const Selection& selection) {
  FileStats stats;
  stats.name = shown_name(name);
  // Standard input cannot be read twice: its keys are kept as they come,
  // for when they come out of order. A named file's are read again then.
  const bool from_stdin = name == "-";
  std::vector<std::uint64_t> keys;  // key_number of each record
  KeyOrder order;
  Selection first_pass = selection;
  const SelectionCounts counts =
      for_each_selected({name}, first_pass, [&](const NavaidRecord& rec, const NearFields&) {
        add_record(stats, rec);
        const std::uint64_t key = key_number(rec);
        if (order.in_order) count_in_order(stats, order, key);
        if (from_stdin) keys.push_back(key);
      });
  stats.blocks = counts.blocks;
  stats.empty_slots = counts.empty_slots;
  stats.joined = counts.joined;
  note_sort_capacity(stats.name, counts.sort_items);  // the file's, whatever the filters
  take_state_counts(stats);
  if (order.in_order) {
    if (order.records > 1) add_key_run(stats, order);
    return stats;
  }
  if (!from_stdin) {
    Selection second_pass = selection;
    keys.reserve(static_cast<std::size_t>(counts.records));
    for_each_selected({name}, second_pass, [&keys](const NavaidRecord& rec, const NearFields&) {
      keys.push_back(key_number(rec));
    });
  }
  find_repeated(stats, keys);
  return stats;
}

std::string key_text(const Key& key) { return std::string(key.begin(), key.end()); }

// An item of a wrapped line: its characters, written in place.
struct ItemText {
  std::array<char, 64> chars;
  std::size_t size = 0;

  void add(std::string_view text) {
    std::copy_n(text.data(), text.size(), chars.data() + size);
    size += text.size();
  }
  void add(std::uint64_t n) {
    size = std::to_chars(chars.data() + size, chars.data() + chars.size(), n).ptr - chars.data();
  }
};

// Writes line's first size characters and a line end, as printf's "%s\n"
// writes them: up to a NUL.
void put_line(const char* line, std::size_t size) {
  const void* nul = std::memchr(line, '\0', size);
  if (nul != nullptr) size = static_cast<std::size_t>(static_cast<const char*>(nul) - line);
  std::fwrite(line, 1, size, stdout);
  std::fputc('\n', stdout);
}

// "title           first, second, ...", wrapped under the items before
// column 80; "none" when there are no items. Item i is what item(i, text)
// adds to text.
template <typename Item>
void put_wrapped(std::string_view title, std::size_t count, Item&& item) {
  constexpr std::size_t kIndent = 16, kWidth = 79;
  std::array<char, kIndent + kWidth + sizeof(ItemText::chars)> line;
  std::size_t size = std::min(title.size(), kIndent);
  std::copy_n(title.data(), size, line.data());
  std::fill(line.data() + size, line.data() + kIndent, ' ');
  size = kIndent;
  if (count == 0) {
    std::copy_n("none", 4, line.data() + size);
    size += 4;
  }
  for (std::size_t i = 0; i < count; ++i) {
    ItemText text;
    item(i, text);
    if (i + 1 < count) text.add(",");
    if (size > kIndent && size + 1 + text.size > kWidth) {
      put_line(line.data(), size);
      size = kIndent;
      std::fill(line.data(), line.data() + kIndent, ' ');
    } else if (size > kIndent) {
      line[size++] = ' ';
    }
    std::copy_n(text.chars.data(), text.size, line.data() + size);
    size += text.size;
  }
  put_line(line.data(), size);
}

// The box's bounds as the CSV shows the records that hold them.
struct BoxNumbers {
  double lat_min, lat_max, lon_min, lon_max;
};

BoxNumbers box_numbers(const FileStats& s) {
  const AxisRange &lat = s.box[0], &lon = s.box[1];
  return {field_number(lat.at_min, Field::lat), field_number(lat.at_max, Field::lat),
          field_number(lon.at_min, Field::lon), field_number(lon.at_max, Field::lon)};
}

// The facility codes counted, as stats has always ordered them: as text,
// which orders their bytes unsigned.
std::vector<std::uint8_t> codes_counted(const FileStats& s) {
  std::vector<std::uint8_t> codes;
  for (std::size_t code = 0; code < s.facilities.size(); ++code)
    if (s.facilities[code] > 0) codes.push_back(static_cast<std::uint8_t>(code));
  return codes;
}

void put_table(const FileStats& s) {
  std::printf("%-16s%s\n", "file", s.name.c_str());
  std::printf("%-16s%llu\n", "blocks", static_cast<unsigned long long>(s.blocks));
  std::printf("%-16s%llu\n", "records", static_cast<unsigned long long>(s.records));
  if (s.joined > 0)
    std::printf("%-16s%llu\n", "joined halves", static_cast<unsigned long long>(s.joined));
  std::printf("%-16s%llu\n", "empty slots", static_cast<unsigned long long>(s.empty_slots));
  const std::vector<std::uint8_t> codes = codes_counted(s);
  put_wrapped("facility codes", codes.size(), [&](std::size_t i, ItemText& text) {
    const char code = static_cast<char>(codes[i]);
    text.add(std::string_view(&code, 1));
    text.add(" ");
    text.add(s.facilities[codes[i]]);
  });
  put_wrapped("state codes", s.states.size(), [&](std::size_t i, ItemText& text) {
    const StateCount& state = s.states[i];
    text.add(state.length == 0 ? "(none)" : state.text());
    text.add(" ");
    text.add(state.records);
  });
  if (s.records == 0) {
    std::printf("%-16snone\n", "box");
  } else {
    const BoxNumbers box = box_numbers(s);
    std::printf("%-16slat %.6g to %.6g, lon %.6g to %.6g\n", "box", box.lat_min, box.lat_max,
                box.lon_min, box.lon_max);
  }
  std::printf("%-16s%zu\n", "repeated keys", s.repeated.size());
  if (s.repeated.empty()) return;
  put_wrapped("", s.repeated.size(), [&](std::size_t i, ItemText& text) {
    const auto& [key, n] = s.repeated[i];
    text.add("\"");
    text.add(std::string_view(key.data(), key.size()));
    text.add("\" ");
    text.add(n);
    text.add(" times");
  });
}

Json stats_json(const FileStats& s) {
  Json j = {{"file", s.name},
            {"blocks", s.blocks},
            {"records", s.records},
            {"joined_halves", s.joined},
            {"empty_slots", s.empty_slots},
            {"facility_codes", Json::object()},
            {"state_codes", Json::object()}};
  for (const std::uint8_t code : codes_counted(s))
    j["facility_codes"][std::string(1, static_cast<char>(code))] = s.facilities[code];
  for (const StateCount& state : s.states)
    j["state_codes"][std::string(state.text())] = state.records;
  if (s.records == 0) {
    j["box"] = nullptr;
  } else {
    const BoxNumbers box = box_numbers(s);
    j["box"] = {{"lat_min", box.lat_min},
                {"lat_max", box.lat_max},
                {"lon_min", box.lon_min},
                {"lon_max", box.lon_max}};
  }
  j["repeated_keys"] = Json::array();
  for (const auto& [key, n] : s.repeated)
    j["repeated_keys"].push_back({{"key", key_text(key)}, {"count", n}});
  return j;
}

int stats_of_files(const std::vector<std::string>& data_names, bool json,
                   const Selection& selection) {
  // Every file is read before anything is written: one that is no data
  // file ends the run with nothing on standard output.
  std::vector<FileStats> all_stats;
  for (const std::string& name : data_names) all_stats.push_back(file_stats(name, selection));
  Json all = Json::array();
  for (std::size_t i = 0; i < all_stats.size(); ++i) {
    const FileStats& stats = all_stats[i];
    if (json) {
      all.push_back(stats_json(stats));
      continue;
    }
    if (i > 0) std::fputc('\n', stdout);
    put_table(stats);
  }
  if (json) {
    put_json(stdout, all);
    std::fputc('\n', stdout);
  }
  return finish(kExitOk);
}

}  // namespace

void declare_stats(CLI::App& command) {
  command.add_option("FILE", stats_line.files, "Data files")->required();
  const std::vector<std::string> formats(std::begin(kStatsFormats), std::end(kStatsFormats));
  takes_word(command.add_option("-f,--format", stats_line.format, default_first_text(formats)),
             formats);
  add_filter_options(command, stats_line.filters);
  add_halves_option(command, stats_line.filters);
  command.footer(
      std::string("For each file: blocks, records, the stations among them joined of two\n"
                  "halves (when there are any), empty slots, records by facility code (a\n"
                  "record of two types counts for each) and by state code, the box of the\n"
                  "positions, and the record keys that more than one record has. With\n"
                  "filters, the records counted are those that pass them.\n") +
      kHalvesHelp + kFilterHelp);
}

int run_stats() {
  require_one_stdin("stats", stats_line.files);
  return stats_of_files(stats_line.files, stats_line.format == kStatsFormats[1],
                        selection_of("stats", stats_line.filters));
}

}  // namespace navtool
