// The records that find, dump, map and stats work on: those of the named
// data files that pass the filters (record_filter.h), in file order; with
// --near, those the query selects (near_query.h), nearest first, each with
// its distance and bearings. For find, map and stats the halves U writes
// of a station are first joined into that station, within each file
// (join_halves, record_halves.h); dump hands out every record as held.
// Every file is judged before its records are handed out (open_data_file),
// so a file that is no data file ends the run before anything is written.
#pragma once

#include <algorithm>
#include <cstdint>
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

// Calls visit(rec) for each record of in, then requires whole blocks,
// closes the file and adds to counts.
template <typename Visit>
void read_data_file(BlockFile& in, SelectionCounts& counts, Visit&& visit) {
  for_each_record(in, [&](const NavaidRecord& rec, std::uint64_t) {
    ++counts.records;
    counts.sort_items += static_cast<std::uint64_t>(sort_items_of_slot(rec.bytes.data()));
    visit(rec);
  });
  require_whole_blocks(in);
  close_block_file(in);
  counts.blocks += in.blocks;
  counts.empty_slots += in.empty_slots;
}

// The most records for_each_selected takes room for at once, as a file's
// size says it could hold (200 MB, 800,000 full blocks); more are added as
// they come.
constexpr std::uint64_t kRecordsReservedMost = 4'000'000;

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
  const bool every_record = filter_is_empty(selection.filter);
  if (!selection.near.active && !selection.join_halves) {
    for (BlockFile& in : files)
      read_data_file(in, counts, [&](const NavaidRecord& rec) {
        if (every_record || record_passes(selection.filter, rec)) visit(rec, NearFields{});
      });
    return counts;
  }
  // The filters but the type's leave records out before the halves are
  // joined (record_passes_but_type), unless --near IDENT looks for its
  // point among all of them.
  const bool filter_first = selection.near.ident.empty();
  std::vector<NavaidRecord> records, file_records;
  std::vector<std::uint8_t> joined, file_joined;  // a flag a record: a station joined of two
  for (BlockFile& in : files) {
    file_records.clear();
    file_records.reserve(static_cast<std::size_t>(
        std::min(in.size / kBlockBytes * kSlotsPerBlock, kRecordsReservedMost)));
    read_data_file(in, counts, [&](const NavaidRecord& rec) {
      if (every_record || !filter_first || record_passes_but_type(selection.filter, rec))
        file_records.push_back(rec);
    });
    if (selection.join_halves)
      join_halves(file_records, file_joined);
    else
      file_joined.assign(file_records.size(), 0);
    if (records.empty()) {  // the first file's: taken, not copied
      records.swap(file_records);
      joined.swap(file_joined);
      continue;
    }
    records.insert(records.end(), file_records.begin(), file_records.end());
    joined.insert(joined.end(), file_joined.begin(), file_joined.end());
  }
  if (!selection.near.ident.empty()) {
    const std::string problem = find_near_point(selection.near, records);
    if (!problem.empty()) fail(problem);
  }
  const auto passes = [&](const NavaidRecord& rec) {
    return every_record || (filter_first ? record_type_passes(selection.filter, rec)
                                         : record_passes(selection.filter, rec));
  };
  if (!selection.near.active) {
    for (std::size_t i = 0; i < records.size(); ++i)
      if (passes(records[i])) {
        counts.joined += joined[i];
        visit(records[i], NearFields{});
      }
    return counts;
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
