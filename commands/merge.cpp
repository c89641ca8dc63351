#include "commands/merge.h"

#include <cstring>

#include "commands/sort_item.h"
#include "commands/sort_phases.h"
#include "session/listing.h"
#include "navfiles/streams.h"
#include "commands/sort_job.h"
#include "session/program_state.h"

MergeCounters merge_counters;

namespace {

// Writes rec to the output and, when asked, its ident to the index.
void keep_record(const NavaidRecord& rec) {
  write_record(rec);
  if (sort_job.with_index) write_index_entry(rec);
}

void list_as(char status, const NavaidRecord& rec) {
  program_state.record_status = status;
  list_record(rec);
}

// An update record whose name begins with an asterisk and a capital D.
bool marked_for_deletion(const NavaidRecord& rec) {
  return rec.bytes[record_field::kName] == '*' && rec.bytes[record_field::kName + 1] == 'D';
}

// Takes the record of the next master item; false once the master stream
// is exhausted (all delivered, or the engine failed to deliver one).
bool take_master(NavaidRecord& master) {
  SortItem item;
  if (!take_next_item(item)) return false;
  master = item_record(item);
  return true;
}

}  // namespace

void merge_master() {
  merge_counters = MergeCounters{};
  NavaidRecord update;
  NavaidRecord master;
  read_next_record(update);
  bool master_at_end = !take_master(master);
  for (;;) {
    const bool update_at_end = reader_at_end();
    if (update_at_end && master_at_end) return;
    const int order = update_at_end   ? 1
                      : master_at_end ? -1
                                      : std::memcmp(last_read_key(), master.bytes.data(),
                                                    kRecordKeyBytes);
    if (order < 0) {
      keep_record(update);
      ++merge_counters.added_count;
      list_as(kStatusAdded, update);
      read_next_record(update);
    } else if (order > 0) {
      keep_record(master);
      ++merge_counters.copied_count;
      list_as(kStatusCopied, master);
      master_at_end = !take_master(master);
    } else {
      if (marked_for_deletion(update)) {
        ++merge_counters.deleted_count;
        list_as(kStatusDeleted, master);
      } else {
        keep_record(update);
        ++merge_counters.updated_count;
        list_as(kStatusOld, master);
        list_as(kStatusUpdated, update);
      }
      read_next_record(update);
      master_at_end = !take_master(master);
    }
  }
}
