// The records that find, dump, map and stats work on: those of the named
// data files that pass the filters (record_filter.h), in file order; with
// --near, those the query selects (near_query.h), nearest first, each with
// its distance and bearings. For find, map and stats the halves U writes
// of a station are first joined into that station, within each file
// (pair_halves, record_halves.h), among the records where a regular
// file's mapping holds them; dump hands out every record as held.
// Every file is judged before its records are handed out (open_data_file),
// so a file that is no data file ends the run before anything is written.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "navtool/access/block_file.h"
#include "navtool/access/record_filter.h"
#include "navtool/access/record_halves.h"
#include "navtool/geo/near_query.h"
#include "navtool/run/tool_exit.h"

namespace navtool {

struct Selection {
  RecordFilter filter;       // what a record must be
  NearQuery near;            // where it must be; near.active false for anywhere
  bool join_halves = false;  // a station's halves as the one record they were
};

// What the files held, selected or not.
struct SelectionCounts {
  std::uint64_t blocks = 0;       // whole blocks read
  std::uint64_t records = 0;      // non-empty slots
  std::uint64_t empty_slots = 0;  // slots passed over as empty
  std::uint64_t sort_items = 0;   // items the program's sort makes of the records
  std::uint64_t joined = 0;       // of the records handed out, stations joined of two halves
};

// Opens every file of names and judges it (open_data_file), so that no
// record is handed out before all are known to be data files.
void open_data_files(const std::vector<std::string>& names, std::vector<BlockFile>& files);

// Counts the record of bytes among what the files held.
inline void count_record(SelectionCounts& counts, const std::uint8_t* bytes) {
  ++counts.records;
  counts.sort_items += static_cast<std::uint64_t>(sort_items_of_slot(bytes));
}

// Requires whole blocks of in, read to its end, and adds to counts.
inline void count_file_read(const BlockFile& in, SelectionCounts& counts) {
  require_whole_blocks(in);
  counts.blocks += in.blocks;
  counts.empty_slots += in.empty_slots;
}

// Calls visit(rec, order) for each record of in, order being its slot,
// then requires whole blocks and adds to counts. The file stays open: a
// record read in place lies in its mapping (slot_bytes) until it closes.
template <typename Visit>
void read_data_file(BlockFile& in, SelectionCounts& counts, Visit&& visit) {
  for_each_record(in, [&](const NavaidRecord& rec, std::uint64_t order) {
    count_record(counts, rec.bytes.data());
    visit(rec, order);
  });
  count_file_read(in, counts);
}

// The most records for_each_selected takes room for at once, as a file's
// size says it could hold (200 MB, 800,000 full blocks); more are added as
// they come.
constexpr std::uint64_t kRecordsReservedMost = 4'000'000;

// Records copied for reading are copied this many at a time before any is
// read: a field read at once from a copy just made, across two of the
// copy's stores, would wait for both to reach memory.
constexpr std::size_t kKeptBatch = 16;

// The records kept of one data file, where they lie: in the mapping of a
// file read in place, else copied into a list of KeptRecords' copies.
struct KeptFile {
  // Every record of a file read in place: the slots of its whole blocks
  // where the mapping holds them, the empty ones passed over (no list of
  // places a record); else nullptr, and places says where the records are.
  const std::uint8_t* blocks = nullptr;
  std::size_t block_count = 0;
  std::vector<const std::uint8_t*> places;  // of each record's bytes, in file order
  // Its halves' pairs, as pair_halves (by place) or pair_slot_halves (by
  // slot) gives them.
  std::vector<HalfPair> pairs;

  // The bytes of place or slot i.
  const std::uint8_t* at(std::size_t i) const {
    return blocks ? blocks + file_record_offset(i) : places[i];
  }
};

// The records kept of data files to join or to order by distance.
struct KeptRecords {
  std::vector<KeptFile> files;
  std::vector<std::vector<NavaidRecord>> copies;  // of the files not read in place, each
                                                  // filled before a place in it is taken
};

// Keeps the records of in that keep(rec) takes, or all when keep_all,
// their halves paired when join.
template <typename Keep>
void keep_records(BlockFile& in, SelectionCounts& counts, bool join, KeptRecords& kept,
                  bool keep_all, Keep&& keep) {
  KeptFile& file = kept.files.emplace_back();
  const auto most = static_cast<std::size_t>(
      std::min(in.size / kBlockBytes * kSlotsPerBlock, kRecordsReservedMost));
  if (in.in_place && keep_all) {
    for_each_slot_in_place(
        in, [&](const std::uint8_t* bytes, std::uint64_t) { count_record(counts, bytes); });
    count_file_read(in, counts);
    file.blocks = in.mapped.bytes;
    file.block_count = static_cast<std::size_t>(in.blocks);
    if (join) pair_slot_halves(file.blocks, file.block_count, file.pairs);
    return;
  }
  if (in.in_place) {
    // The records where the mapping holds them; copies for keep to read,
    // made a batch at a time (kKeptBatch).
    file.places.reserve(most);
    std::array<NavaidRecord, kKeptBatch> batch;
    std::array<const std::uint8_t*, kKeptBatch> places;
    std::size_t size = 0;
    const auto keep_batch = [&] {
      for (std::size_t k = 0; k < size; ++k)
        if (keep(static_cast<const NavaidRecord&>(batch[k]))) file.places.push_back(places[k]);
      size = 0;
    };
    for_each_slot_in_place(in, [&](const std::uint8_t* bytes, std::uint64_t) {
      count_record(counts, bytes);
      std::memcpy(batch[size].bytes.data(), bytes, kRecordBytes);
      places[size++] = bytes;
      if (size == kKeptBatch) keep_batch();
    });
    keep_batch();
    count_file_read(in, counts);
  } else {
    std::vector<NavaidRecord>& copies = kept.copies.emplace_back();
    copies.reserve(most);
    read_data_file(in, counts, [&](const NavaidRecord& rec, std::uint64_t) {
      if (keep_all || keep(rec)) copies.push_back(rec);
    });
    for (const NavaidRecord& rec : copies) file.places.push_back(rec.bytes.data());
  }
  if (join) pair_halves(file.places, file.pairs);
}

// Calls visit(rec, near_fields) for each record selected from the files of
// names and returns what the files held. Without --near or joining the
// files are read once, a record at a time; else whole, to join the halves
// of each file and to order the records by distance (and to find the
// point of --near IDENT among all of them). A file that cannot be read or
// is not whole blocks ends the run.
template <typename Visit>
SelectionCounts for_each_selected(const std::vector<std::string>& names, Selection& selection,
                                  Visit&& visit) {
  SelectionCounts counts;
  std::vector<BlockFile> files;
  open_data_files(names, files);
  const auto close_files = [&files] {
    for (BlockFile& in : files) close_block_file(in);
  };
  const bool every_record = filter_is_empty(selection.filter);
  if (!selection.near.active && !selection.join_halves) {
    for (BlockFile& in : files)
      read_data_file(in, counts, [&](const NavaidRecord& rec, std::uint64_t) {
        if (every_record || record_passes(selection.filter, rec)) visit(rec, NearFields{});
      });
    close_files();
    return counts;
  }
  // The filters but the type's leave records out before the halves are
  // joined (record_passes_but_type), unless --near IDENT looks for its
  // point among all of them.
  const bool filter_first = selection.near.ident.empty();
  KeptRecords kept;
  kept.copies.reserve(files.size());  // the lists stay where they are
  for (BlockFile& in : files)
    keep_records(
        in, counts, selection.join_halves, kept, every_record || !filter_first,
        [&](const NavaidRecord& rec) { return record_passes_but_type(selection.filter, rec); });
  const auto passes = [&](const NavaidRecord& rec) {
    return every_record || (filter_first ? record_type_passes(selection.filter, rec)
                                         : record_passes(selection.filter, rec));
  };
  // Each record kept but the second of a pair, the first of a pair joined
  // with it, calling with(rec, joined); copied a batch at a time
  // (kKeptBatch) before any is handed out.
  const auto for_each_kept = [&kept](auto&& with) {
    std::array<NavaidRecord, kKeptBatch> batch;
    std::array<bool, kKeptBatch> joined;
    std::size_t size = 0;
    const auto hand_out = [&] {
      for (std::size_t k = 0; k < size; ++k)
        with(static_cast<const NavaidRecord&>(batch[k]), joined[k]);
      size = 0;
    };
    for (const KeptFile& file : kept.files) {
      std::vector<std::uint32_t> seconds;  // of the pairs, in file order: the records that go
      seconds.reserve(file.pairs.size());
      for (const HalfPair& pair : file.pairs) seconds.push_back(pair.second);
      std::sort(seconds.begin(), seconds.end());
      std::size_t next_pair = 0, next_second = 0;
      const auto take = [&](const std::uint8_t* bytes, std::size_t i) {
        if (next_second < seconds.size() && seconds[next_second] == i) {
          ++next_second;
          return;
        }
        std::memcpy(batch[size].bytes.data(), bytes, kRecordBytes);
        const bool first = next_pair < file.pairs.size() && file.pairs[next_pair].first == i;
        if (first) join_pair(batch[size], file.at(file.pairs[next_pair++].second));
        joined[size++] = first;
        if (size == kKeptBatch) hand_out();
      };
      if (file.blocks == nullptr) {
        for (std::size_t i = 0; i < file.places.size(); ++i) take(file.places[i], i);
        continue;
      }
      for (std::size_t block = 0; block < file.block_count; ++block) {
        const std::uint8_t* bytes = file.blocks + block * kBlockBytes;
        for (std::size_t slot = 0; slot < kSlotsPerBlock; ++slot, bytes += kRecordBytes)
          if (bytes[0] != 0) take(bytes, block * kSlotsPerBlock + slot);  // not an empty slot
      }
    }
    hand_out();
  };
  if (!selection.near.active) {
    for_each_kept([&](const NavaidRecord& rec, bool joined) {
      if (!passes(rec)) return;
      counts.joined += joined;
      visit(rec, NearFields{});
    });
    close_files();
    return counts;
  }
  std::vector<NavaidRecord> records;
  std::vector<std::uint8_t> joined;  // a flag a record: a station joined of two
  records.reserve(static_cast<std::size_t>(counts.records));
  joined.reserve(static_cast<std::size_t>(counts.records));
  for_each_kept([&](const NavaidRecord& rec, bool was_joined) {
    records.push_back(rec);
    joined.push_back(was_joined);
  });
  kept = KeptRecords{};
  close_files();
  if (!selection.near.ident.empty()) {
    const std::string problem = find_near_point(selection.near, records);
    if (!problem.empty()) fail(problem);
  }
  std::vector<NavaidRecord> passing;
  std::vector<std::uint8_t> passing_joined;
  for (std::size_t i = 0; i < records.size(); ++i)
    if (passes(records[i])) {
      passing.push_back(records[i]);
      passing_joined.push_back(joined[i]);
    }
  std::vector<NearMatch> matches;
  select_near(selection.near, passing, matches);
  for (const NearMatch& match : matches) {
    counts.joined += passing_joined[match.index];
    visit(passing[match.index], match.fields);
  }
  return counts;
}

}  // namespace navtool
