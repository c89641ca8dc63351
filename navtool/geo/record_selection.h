// The records that find, dump, map and stats work on: those of the named
// data files that pass the filters (record_filter.h), in file order; with
// --near, those the query selects (near_query.h), nearest first, each with
// its distance and bearings. Every file is judged before its records are
// handed out (open_data_file), so a file that is no data file ends the run
// before anything is written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "navtool/access/block_file.h"
#include "navtool/access/record_filter.h"
#include "navtool/geo/near_query.h"
#include "navtool/run/tool_exit.h"

namespace navtool {

struct Selection {
  RecordFilter filter;  // what a record must be
  NearQuery near;       // where it must be; near.active false for anywhere
};

// What the files held, selected or not.
struct SelectionCounts {
  std::uint64_t blocks = 0;       // whole blocks read
  std::uint64_t records = 0;      // non-empty slots
  std::uint64_t empty_slots = 0;  // slots passed over as empty
  std::uint64_t sort_items = 0;   // items the program's sort makes of the records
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

// Calls visit(rec, near_fields) for each record selected from the files of
// names and returns what the files held. Without --near the files are
// read once, a record at a time; with it, whole, to order the records by
// distance (and to find the point of --near IDENT among all of them). A
// file that cannot be read or is not whole blocks ends the run.
template <typename Visit>
SelectionCounts for_each_selected(const std::vector<std::string>& names, Selection& selection,
                                  Visit&& visit) {
  SelectionCounts counts;
  std::vector<BlockFile> files;
  open_data_files(names, files);
  if (!selection.near.active) {
    for (BlockFile& in : files)
      read_data_file(in, counts, [&](const NavaidRecord& rec) {
        if (record_passes(selection.filter, rec)) visit(rec, NearFields{});
      });
    return counts;
  }
  std::vector<NavaidRecord> records;
  for (BlockFile& in : files)
    read_data_file(in, counts, [&](const NavaidRecord& rec) { records.push_back(rec); });
  if (!selection.near.ident.empty()) {
    const std::string problem = find_near_point(selection.near, records);
    if (!problem.empty()) fail(problem);
  }
  std::vector<NavaidRecord> passing;
  for (const NavaidRecord& rec : records)
    if (record_passes(selection.filter, rec)) passing.push_back(rec);
  std::vector<NearMatch> matches;
  select_near(selection.near, passing, matches);
  for (const NearMatch& match : matches) visit(passing[match.index], match.fields);
  return counts;
}

}  // namespace navtool
