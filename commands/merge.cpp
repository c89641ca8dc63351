#include "commands/merge.h"

#include <array>
#include <cstring>

#include "commands/sort_job.h"
#include "commands/sort_phases.h"
#include "navfiles/streams.h"
#include "platform/program_records.h"
#include "records/record_match.h"
#include "session/listing.h"
#include "session/program_state.h"

MergeCounters merge_counters;

namespace {

using RecordKey = std::array<std::uint8_t, kRecordKeyBytes>;

// The two streams where the merge stands, and the records it keeps of a key
// that the master holds more than once.
struct MergeState {
  NavaidRecord update;         // the update record in hand, unless the reader is at its end
  NavaidRecord master;         // the master record in hand, unless master_at_end
  bool master_at_end = false;  // all master items taken, or the engine failed to deliver one
  std::array<NavaidRecord, kKeyRunBound> masters;  // the key's master records, engine order
  std::array<NavaidRecord, kKeyRunBound> updates;  // the key's update records, sorted order
  std::size_t master_count = 0, update_count = 0;
  std::array<std::uint8_t, kKeyRunBound> taken;     // masters[i] has its update
  std::array<std::size_t, kKeyRunBound> update_of;  // masters[i]'s update, or kNoPartner

  bool operator==(const MergeState&) const = default;
};

MergeState merge;

platform::ProgramRecord merge_counters_entry(merge_counters, "merge_counters");
platform::ProgramRecord merge_entry(merge, "merge");

// Writes rec to the output and, when asked, its ident to the index.
void keep_record(const NavaidRecord& rec) {
  write_record(rec);
  if (sort_job.with_index) write_index_entry(rec);
}

void list_as(char status, const NavaidRecord& rec) {
  program_state.record_status = status;
  list_record(rec);
}

// Takes the record of the next master item into merge.master; sets
// master_at_end once the master stream is exhausted.
void take_master() { merge.master_at_end = !take_next_record(merge.master); }

void read_update() { read_next_record(merge.update); }

bool update_has_key(const RecordKey& key) {
  return !reader_at_end() && std::memcmp(last_read_key(), key.data(), kRecordKeyBytes) == 0;
}

bool master_has_key(const RecordKey& key) {
  return !merge.master_at_end &&
         std::memcmp(merge.master.bytes.data(), key.data(), kRecordKeyBytes) == 0;
}

void copy(const NavaidRecord& master) {
  keep_record(master);
  ++merge_counters.copied_count;
  list_as(kStatusCopied, master);
}

void refuse(const NavaidRecord& update) {
  ++merge_counters.refused_count;
  list_as(kStatusRefused, update);
}

// The update record applied to its master record: Deleted or Updated.
void apply(const NavaidRecord& update, const NavaidRecord& master) {
  if (marked_for_deletion(update)) {
    ++merge_counters.deleted_count;
    list_as(kStatusDeleted, master);
    return;
  }
  keep_record(update);
  ++merge_counters.updated_count;
  list_as(kStatusOld, master);
  list_as(kStatusUpdated, update);
}

// Beyond the bound: the key's update records Refused as they are read, then
// its master records, the kept ones and those still to come, Copied.
void refuse_the_rest(const RecordKey& key) {
  while (update_has_key(key)) {
    refuse(merge.update);
    read_update();
  }
  for (std::size_t i = 0; i < merge.master_count; ++i) copy(merge.masters[i]);
  while (master_has_key(key)) {
    copy(merge.master);
    take_master();
  }
}

// The kept update records, in order, each take the master record the two
// tests leave them, or are Refused (listed then, before the key's master
// records); then the master records of the key.
void pair_key_run() {
  merge.taken.fill(0);
  merge.update_of.fill(kNoPartner);
  for (std::size_t j = 0; j < merge.update_count; ++j) {
    const std::size_t i =
        partner_of(merge.updates[j], merge.masters.data(), merge.taken.data(), merge.master_count);
    if (i == kNoPartner) {
      refuse(merge.updates[j]);
      continue;
    }
    merge.taken[i] = 1;
    merge.update_of[i] = j;
  }
  for (std::size_t i = 0; i < merge.master_count; ++i) {
    if (merge.update_of[i] == kNoPartner)
      copy(merge.masters[i]);
    else
      apply(merge.updates[merge.update_of[i]], merge.masters[i]);
  }
}

// The keys of the update record and the master record in hand are equal.
// Takes the next master item first to learn whether the key repeats.
void merge_key() {
  const NavaidRecord first = merge.master;
  RecordKey key;
  std::memcpy(key.data(), first.bytes.data(), kRecordKeyBytes);
  take_master();
  if (!master_has_key(key)) {  // held once: as it always was
    apply(merge.update, first);
    read_update();
    return;
  }
  merge.masters[0] = first;
  merge.master_count = 1;
  while (master_has_key(key) && merge.master_count < kKeyRunBound) {
    merge.masters[merge.master_count++] = merge.master;
    take_master();
  }
  if (master_has_key(key)) {  // more master records than are kept
    refuse_the_rest(key);
    return;
  }
  merge.update_count = 0;
  while (update_has_key(key)) {
    if (merge.update_count == kKeyRunBound) {  // more update records than are kept
      for (std::size_t j = 0; j < merge.update_count; ++j) refuse(merge.updates[j]);
      refuse_the_rest(key);
      return;
    }
    merge.updates[merge.update_count++] = merge.update;
    read_update();
  }
  pair_key_run();
}

}  // namespace

void merge_master() {
  merge_counters = MergeCounters{};
  read_update();
  take_master();
  for (;;) {
    const bool update_at_end = reader_at_end();
    if (update_at_end && merge.master_at_end) return;
    const std::uint8_t* master_key = merge.master.bytes.data();
    const int order = update_at_end ? 1
                      : merge.master_at_end
                          ? -1
                          : std::memcmp(last_read_key(), master_key, kRecordKeyBytes);
    if (order < 0) {
      keep_record(merge.update);
      ++merge_counters.added_count;
      list_as(kStatusAdded, merge.update);
      read_update();
    } else if (order > 0) {
      copy(merge.master);
      take_master();
    } else {
      merge_key();
    }
  }
}
