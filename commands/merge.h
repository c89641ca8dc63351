// The update merge: the sorted master items against the sorted update
// records of "AIRPORTS.TMP", side by side by their six-byte record keys
// (ident and first type letter, unsigned bytes). An exhausted stream ranks
// above every key; exhaustion is told by the streams' own end states, so a
// key of 0x7F bytes neither ends the merge early nor keeps it going.
//   update key less     Added:   the update record is written
//   update key greater  Copied:  the master record is written
//   keys equal          Deleted when the update name begins "*D" (nothing
//                       written), else Updated: the update record replaces
//                       the master record, listed as --Old-- then Updated
// A key that more than one master record holds: every update record of
// the key is read first, then each, in the sorted update's order, takes the
// one master record not yet taken that record_match.h's two tests leave it
// (state code, then position), or is Refused: listed, not written. The
// key's Refused records are listed, in the update's order, before its
// master records, which follow in the engine's order, each Copied, Deleted,
// or --Old-- with its Updated record. At most kKeyRunBound records of one
// key are kept each side: beyond that every update of the key is Refused
// (with too many master records, each as it is read; with too many
// updates, the kept ones when the next is read, the rest as read) and the
// key's master records are Copied.
#pragma once

#include <cstdint>

// The decisions of the last merge; update_command writes them. 32-bit, so
// they never wrap.
struct MergeCounters {
  std::int32_t copied_count = 0;   // master records written unchanged
  std::int32_t added_count = 0;    // update records with no master record
  std::int32_t updated_count = 0;  // update records that replaced a master record
  std::int32_t deleted_count = 0;  // master records dropped by a deletion mark
  std::int32_t refused_count = 0;  // update records of a repeated key applied to none

  bool operator==(const MergeCounters&) const = default;
};

extern MergeCounters merge_counters;

// Sets merge_counters to 0, merges until both streams are exhausted,
// writing, indexing (when sort_job.with_index is set), listing with the
// status letter in record_status, and counting each decision. A master item
// the engine fails to deliver ends the master stream.
// REQUIRES: called from output_phase with the output file open, the reader
// open on the sorted update file and, with sort_job.with_index, the index
// open.
void merge_master();
