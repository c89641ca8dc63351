// One run of the engine, and the calls through which the steps hand items
// in and take them back.
#include "platform/memory.h"
#include "sort/paging.h"
#include "sort/sizing.h"
#include "sort/sort_engine.h"
#include "sort/sort_state.h"
#include "sort/sort_steps.h"
#include "sort/work_file.h"

namespace {

// One mapping holds the slot buffers 0, 1, ... and then pivot_buffer. The
// kernel hands it over zeroed, so a page that travels to the work file
// whole, its tail beyond the last item too, carries no bytes left in memory
// by anything else; and a slot's memory is brought in only when the input
// reaches the slot (begin_fill_page), so a run of few items pays for few.
void allocate_buffers() {
  const std::size_t page = sort_run_buffers.page_bytes;
  const std::size_t slots = page * sort_state.slot_count;
  sort_run_buffers.block_bytes = slots + static_cast<std::size_t>(sort_state.item_size);
  auto* block = static_cast<std::uint8_t*>(platform::memory_map(sort_run_buffers.block_bytes));
  sort_run_buffers.block = block;
  for (std::int32_t s = 0; s < sort_state.slot_count; ++s)
    sort_state.slot_buffer[s] = block + s * page;
  sort_run_buffers.pivot_buffer = block + slots;
}

void release_buffers() {
  platform::memory_unmap(sort_run_buffers.block, sort_run_buffers.block_bytes);
  sort_run_buffers.block = nullptr;
  sort_run_buffers.pivot_buffer = nullptr;
  sort_state.slot_buffer.fill(nullptr);
}

void reset_run() {
  sort_state.sort_error = kSortOk;
  sort_state.work_file_open = false;
  sort_state.item_count = 0;
  sort_state.fill_pos = 0;
  sort_state.fill_page = 0;
  sort_state.page_slot.fill(kNoSlot);
  for (std::int32_t s = 0; s < sort_state.slot_count; ++s) {
    sort_state.slot_page[s] = static_cast<std::int16_t>(s);
    sort_state.page_slot[static_cast<std::size_t>(s)] = static_cast<std::uint8_t>(s);
  }
}

// The item to come begins a page with no slot of its own: on the first
// overflow the work file is made and every slot but the last written out;
// then the last slot's page goes out and the slot takes the new page. Out
// of line, once a page, so that sort_put's every item saves no registers.
[[gnu::noinline]] void give_last_slot_the_fill_page() {
  const std::int32_t last = sort_state.slot_count - 1;
  if (sort_state.fill_page == sort_state.slot_count) {
    create_work_file();
    for (std::int32_t s = 0; s < last; ++s) write_page(s, sort_state.slot_buffer[s]);
  }
  write_page(sort_state.slot_page[last], sort_state.slot_buffer[last]);
  hold_page(last, sort_state.slot_page[last] + 1);
}

// The item to come begins a page: the page's slot is the next one, whose
// memory is brought in whole now rather than a fault at a time as the items
// fill it; or, with every slot taken, the last one, handed over by
// give_last_slot_the_fill_page. Out of line, as that change of slot.
[[gnu::noinline]] void begin_fill_page() {
  if (sort_state.fill_page >= sort_state.slot_count) {
    give_last_slot_the_fill_page();
  } else {
    platform::memory_populate(sort_state.slot_buffer[sort_state.fill_page],
                              sort_run_buffers.page_bytes);
  }
}

// Brings in the page of the next item to go out and points the output at
// it. Out of line, as the change of page in sort_put.
[[gnu::noinline]] void move_out_to_next_page() {
  // Keep the last item's page; the second kept page is -1, held by no slot.
  fetch_page(sort_state.out_index, sort_state.item_count - 1, -sort_state.items_per_page);
  if (sort_state.sort_error != kSortOk) return;
  sort_state.out_at = item_address(sort_state.out_index);
  sort_state.out_last = (page_of(sort_state.out_index) + 1) * sort_state.items_per_page - 1;
}

}  // namespace

std::int16_t sort_run(std::int16_t item_size, const SortSteps& steps) {
  sort_transfers = SortTransfers{};
  if (!size_pages(item_size)) return sort_state.sort_error;
  allocate_buffers();
  reset_run();
  steps.input_phase();
  if (sort_state.sort_error == kSortOk) {
    for (std::int32_t s = 0; s < sort_state.slot_count; ++s) sort_state.slot_dirty[s] = true;
    steps.order_items();
    sort_state.out_index = 0;
    sort_state.out_last = -1;
    if (sort_state.sort_error == kSortOk) steps.output_phase();
  }
  discard_work_file();
  release_buffers();
  return sort_state.sort_error;
}

void sort_put(const std::uint8_t* item) {
  if (sort_state.sort_error != kSortOk) return;
  if (sort_state.item_count == kMaxSortItems) {
    sort_state.sort_error = kSortTooManyItems;
    return;
  }
  const std::int32_t last = sort_state.slot_count - 1;
  if (sort_state.fill_pos == 0) begin_fill_page();
  const std::int32_t slot =
      sort_state.fill_page < sort_state.slot_count ? sort_state.fill_page : last;
  copy_item(sort_state.slot_buffer[slot] + sort_state.fill_pos * sort_state.item_size, item);
  ++sort_state.item_count;
  if (++sort_state.fill_pos == sort_state.items_per_page) {
    sort_state.fill_pos = 0;
    ++sort_state.fill_page;
  }
}

const std::uint8_t* sort_next() {
  if (sort_state.sort_error != kSortOk) return nullptr;
  // Only the output brings pages in while the items go out, so the page it
  // read from stays where it is until it leaves it: a fetch on the page
  // would have found it resident.
  if (sort_state.out_index > sort_state.out_last) {
    move_out_to_next_page();
    if (sort_state.sort_error != kSortOk) return nullptr;
  }
  const std::uint8_t* const item = sort_state.out_at;
  sort_state.out_at += sort_state.item_size;
  ++sort_state.out_index;
  return item;
}

void sort_get(std::uint8_t* destination) {
  if (const std::uint8_t* item = sort_next()) copy_item(destination, item);
}

std::int16_t sort_error() { return sort_state.sort_error; }

bool sort_done() {
  return sort_state.sort_error != kSortOk || sort_state.out_index >= sort_state.item_count;
}
