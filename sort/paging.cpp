#include "sort/paging.h"

#include <cstring>

#include "sort/sort_state.h"
#include "sort/work_file.h"

namespace {

std::int32_t page_of(std::int32_t k) { return k / sort_state.items_per_page; }

// The first slot in use that holds page, or slot_count if none does.
std::int32_t slot_of_page(std::int32_t page) {
  std::int32_t s = 0;
  while (s < sort_state.slot_count && sort_state.slot_page[s] != page) ++s;
  return s;
}

// The work of fetch_page for a page that no slot holds. Kept out of line so
// that fetch_page itself is the residency test, which nearly every call of
// the quicksort's loops ends with, and inlines there.
[[gnu::noinline]] void bring_in_page(std::int32_t k, std::int32_t keep_a, std::int32_t keep_b) {
  const std::int32_t page_a = page_of(keep_a);
  const std::int32_t page_b = page_of(keep_b);
  // Three or more slots with different pages: one holds neither kept page.
  std::int32_t victim = 0;
  while (sort_state.slot_page[victim] == page_a || sort_state.slot_page[victim] == page_b) {
    ++victim;
  }
  std::uint8_t* buffer = sort_state.slot_buffer[victim];
  if (sort_state.slot_dirty[victim]) write_page(sort_state.slot_page[victim], buffer);
  const std::int32_t page = page_of(k);
  read_page(page, buffer);
  sort_state.slot_page[victim] = static_cast<std::int16_t>(page);
  sort_state.slot_dirty[victim] = false;
}

}  // namespace

bool page_resident(std::int32_t k) {
  return slot_of_page(page_of(k)) < sort_state.slot_count;
}

void fetch_page(std::int32_t k, std::int32_t keep_a, std::int32_t keep_b) {
  if (!page_resident(k)) bring_in_page(k, keep_a, keep_b);
}

std::uint8_t* item_address(std::int32_t k) {
  const std::int32_t slot = slot_of_page(page_of(k));
  const std::int32_t position = k % sort_state.items_per_page;
  return sort_state.slot_buffer[slot] + position * sort_state.item_size;
}

void swap_items(std::int32_t a, std::int32_t b) {
  const std::size_t n = static_cast<std::size_t>(sort_state.item_size);
  std::uint8_t* at_a = item_address(a);
  std::uint8_t* at_b = item_address(b);
  std::memcpy(sort_run_buffers.swap_buffer, at_a, n);
  std::memcpy(at_a, at_b, n);
  std::memcpy(at_b, sort_run_buffers.swap_buffer, n);
  sort_state.slot_dirty[slot_of_page(page_of(a))] = true;
  sort_state.slot_dirty[slot_of_page(page_of(b))] = true;
}
