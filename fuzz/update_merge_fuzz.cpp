// The U command on a master file and an update file of any bytes (each cut
// to whole blocks), with or without the index, listed nowhere, on the
// screen or on the printer, under memory figures that make the sorts swap
// through the work file. The new master holds copied + added + updated
// records in key order and nothing else, each of them an item of the master
// or of the update; every master item is copied, updated or deleted once
// and every update record the merge reads is added, updates, deletes or is
// refused once (refused only where the master holds its key more than
// once); the index holds the new master's idents; the temporary file is
// gone.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>

#include "commands/merge.h"
#include "fuzz/fuzz_support.h"
#include "platform/console.h"
#include "platform/memory.h"
#include "platform/program_records.h"
#include "session/program_state.h"
#include "session/prompts.h"
#include "shell/menu.h"

namespace {

constexpr std::size_t kBlock = 255, kRecord = 50, kSlots = 5;

std::string_view slot_of(std::string_view data, std::size_t n) {
  return data.substr((n / kSlots) * kBlock + (n % kSlots) * kRecord, kRecord);
}

// The items the sort input phase makes of a file: one per facility letter
// of every slot that begins with neither 0 nor a space; with skip_marked,
// not those beginning with 0x14, which the reader of the sorted update file
// passes over.
// Each is the record with one letter and a space for its facility type.
std::multiset<std::string> items_of(std::string_view data, bool skip_marked) {
  std::multiset<std::string> items;
  for (std::size_t n = 0; n < data.size() / kBlock * kSlots; ++n) {
    std::string rec(slot_of(data, n));
    if (rec[0] == '\0' || rec[0] == ' ' || (skip_marked && rec[0] == '\x14')) continue;
    const char second = rec[6];
    rec[6] = ' ';
    items.insert(rec);
    if (second == ' ') continue;
    rec[5] = second;
    items.insert(rec);
  }
  return items;
}

long count_of(const std::multiset<std::string>& items) { return static_cast<long>(items.size()); }

// True when two items share a record key.
bool some_key_repeats(const std::multiset<std::string>& items) {
  std::set<std::string> keys;
  for (const std::string& item : items)
    if (!keys.insert(item.substr(0, 6)).second) return true;
  return false;
}

// Removes one item equal to record; false when there is none.
bool take_item(std::multiset<std::string>& items, const std::string& record) {
  const auto at = items.find(record);
  if (at == items.end()) return false;
  items.erase(at);
  return true;
}

void check_new_master(bool with_index, std::multiset<std::string> master_items,
                      std::multiset<std::string> update_items) {
  const MergeCounters& c = merge_counters;
  const std::string written = fuzz::read_file("AIRPORTS.NEW");
  fuzz::check(!written.empty() && written.size() % kBlock == 0, "whole blocks");
  const long records = c.copied_count + c.added_count + c.updated_count;
  fuzz::check(
      written.size() == kBlock * static_cast<std::size_t>(records == 0 ? 1 : (records + 4) / 5),
      "as many blocks as the records need");
  std::string idents;
  for (std::size_t n = 0; n < written.size() / kBlock * kSlots; ++n) {
    const std::string_view rec = slot_of(written, n);
    const bool in_use = n < static_cast<std::size_t>(records);
    fuzz::check(in_use ? rec[0] != '\0' : rec == std::string(kRecord, '\0'),
                "the records first, then empty slots");
    if (!in_use) continue;
    idents += rec.substr(0, 5);
    const std::string record(rec);
    fuzz::check(take_item(master_items, record) || take_item(update_items, record),
                "every record written is an item of the master or of the update");
    if (n > 0) fuzz::check(slot_of(written, n - 1).substr(0, 6) <= rec.substr(0, 6), "key order");
  }
  for (std::size_t b = 0; b < written.size(); b += kBlock)
    fuzz::check(written.substr(b + 250, 5) == std::string(5, '\0'), "spare bytes zero");
  if (!with_index) return;
  idents.resize(kBlock * (records == 0 ? 1 : (records + 50) / 51), '\0');
  fuzz::check(fuzz::read_file("AIRINDEX.NEW") == idents, "the index of the new master");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::enter_scratch_world();
  platform::console_start();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size < 4) return 0;
  const bool with_index = (bytes[0] & 1) != 0;
  const char target = "NSPN"[(bytes[0] >> 1) & 3];
  platform::set_free_memory_units_for_test(bytes[1] < 192 ? 159 + bytes[1] * 8 : -1);
  const std::string_view rest(reinterpret_cast<const char*>(bytes) + 4, size - 4);
  const std::size_t split = std::min<std::size_t>(bytes[2] | (bytes[3] << 8), rest.size());
  const std::string_view update = fuzz::whole_blocks(rest.substr(0, split));
  const std::string_view master = fuzz::whole_blocks(rest.substr(split));
  fuzz::empty_scratch_folder();
  platform::reset_program_records();  // each input starts as the program does
  fuzz::write_file("UPD", update);
  fuzz::write_file("NAV", master);

  fuzz::type_answers({"u", "UPD", "NAV", with_index ? "y" : "n", std::string(1, target)});
  show_menu();
  run_menu_choice();
  fuzz::finish_answers();
  platform::console_flush();

  fuzz::check(program_state.sort_result == 0, "both sorts succeed");
  fuzz::check(!fuzz::file_exists("AIRPORTS.TMP"), "the sorted update file is erased");
  fuzz::check(fuzz::read_file("UPD") == update && fuzz::read_file("NAV") == master,
              "inputs unchanged");
  const MergeCounters& c = merge_counters;
  const std::multiset<std::string> master_items = items_of(master, false);
  const std::multiset<std::string> update_items = items_of(update, true);
  fuzz::check(c.copied_count + c.updated_count + c.deleted_count == count_of(master_items),
              "every master item merged once");
  fuzz::check(
      c.added_count + c.updated_count + c.deleted_count + c.refused_count == count_of(update_items),
      "every update record merged once");
  fuzz::check(c.refused_count == 0 || some_key_repeats(master_items),
              "refused only where the master holds a key more than once");
  check_new_master(with_index, master_items, update_items);
  return 0;
}
