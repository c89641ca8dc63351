#include "sort/quicksort.h"

#include <array>

#include "sort/paging.h"
#include "sort/sort_state.h"
#include "sort/sort_steps.h"

namespace {

// The larger part is stacked, so 32,767 items need at most 15 ranges.
constexpr std::size_t kStackRanges = 20;

struct Range {
  std::int32_t low;
  std::int32_t high;
};

// Where a scan stands: the item's location and the span of item numbers
// of its page, so that a step that stays on the page needs no lookup. A
// page that is resident stays so until a page is brought in, and a scan
// fetches only when it leaves its page.
struct ScanPoint {
  std::uint8_t* at;     // location of the item the scan is at
  std::int32_t slot;    // slot holding its page
  std::int32_t first;   // first item number of the page
  std::int32_t last;    // last item number of the page
};

// Points p at item k. REQUIRES: page_resident(k).
void locate(ScanPoint& p, std::int32_t k) {
  const std::int32_t page = page_of(k);
  p.slot = sort_state.page_slot[static_cast<std::size_t>(page)];
  p.first = page * sort_state.items_per_page;
  p.last = p.first + sort_state.items_per_page - 1;
  p.at = sort_state.slot_buffer[static_cast<std::size_t>(p.slot)] +
         (k - p.first) * sort_state.item_size;
}

bool failed() { return sort_state.sort_error != 0; }

}  // namespace

void quicksort_items() {
  std::array<Range, kStackRanges> stack;
  std::size_t top = 0;
  if (sort_state.item_count > 0) stack[top++] = {0, sort_state.item_count - 1};
  const std::uint8_t* pivot = sort_run_buffers.pivot_buffer;
  const std::int32_t size = sort_state.item_size;
  ScanPoint at_i;
  ScanPoint at_j;
  while (top > 0) {
    --top;
    std::int32_t left = stack[top].low;
    std::int32_t right = stack[top].high;
    do {
      std::int32_t i = left;
      std::int32_t j = right;
      const std::int32_t mid = (i + j) / 2;
      fetch_page(mid, i, j);
      if (failed()) return;
      copy_item(sort_run_buffers.pivot_buffer, item_address(mid));
      fetch_page(i, j, mid);
      if (failed()) return;
      locate(at_i, i);
      do {
        while (item_less(at_i.at, pivot)) {
          if (++i <= at_i.last) {
            at_i.at += size;
          } else {
            fetch_page(i, j, mid);
            if (failed()) return;
            locate(at_i, i);
          }
        }
        // Bringing in j's page keeps i's: at_i stays where it points.
        fetch_page(j, i, mid);
        if (failed()) return;
        locate(at_j, j);
        while (item_less(pivot, at_j.at)) {
          if (--j >= at_j.first) {
            at_j.at -= size;
          } else {
            fetch_page(j, i, mid);
            if (failed()) return;
            locate(at_j, j);
          }
        }
        if (i <= j) {
          if (i != j) swap_resident_items(at_i.at, at_i.slot, at_j.at, at_j.slot);
          ++i;
          --j;
          if (i > j) break;
          // i's page is still resident: no page moved since it was located.
          if (i <= at_i.last) {
            at_i.at += size;
          } else {
            fetch_page(i, j, mid);
            if (failed()) return;
            locate(at_i, i);
          }
        }
      } while (i <= j);
      if (j - left < right - i) {
        if (i < right) stack[top++] = {i, right};
        right = j;
      } else {
        if (left < j) stack[top++] = {left, j};
        left = i;
      }
    } while (left < right);
  }
}
