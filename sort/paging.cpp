#include "sort/paging.h"

#include "sort/work_file.h"

namespace {

// k div items_per_page also for the negative item numbers that name no
// item (-items_per_page for page -1), rounding towards zero as / does.
std::int32_t page_of_any(std::int32_t k) { return k < 0 ? -page_of(-k) : page_of(k); }

}  // namespace

void hold_page(std::int32_t slot, std::int32_t page) {
  const auto s = static_cast<std::size_t>(slot);
  sort_state.page_slot[static_cast<std::size_t>(sort_state.slot_page[s])] = kNoSlot;
  sort_state.slot_page[s] = static_cast<std::int16_t>(page);
  sort_state.page_slot[static_cast<std::size_t>(page)] = static_cast<std::uint8_t>(slot);
}

void bring_in_page(std::int32_t k, std::int32_t keep_a, std::int32_t keep_b) {
  const std::int32_t page_a = page_of_any(keep_a);
  const std::int32_t page_b = page_of_any(keep_b);
  // Three or more slots with different pages: one holds neither kept page.
  std::int32_t victim = 0;
  while (sort_state.slot_page[victim] == page_a || sort_state.slot_page[victim] == page_b) {
    ++victim;
  }
  std::uint8_t* buffer = sort_state.slot_buffer[victim];
  if (sort_state.slot_dirty[victim]) write_page(sort_state.slot_page[victim], buffer);
  const std::int32_t page = page_of(k);
  read_page(page, buffer);
  hold_page(victim, page);
  sort_state.slot_dirty[victim] = false;
}
