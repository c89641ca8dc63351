#include "sort/quicksort.h"

#include <array>
#include <cstring>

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

bool failed() { return sort_state.sort_error != 0; }

}  // namespace

void quicksort_items() {
  std::array<Range, kStackRanges> stack;
  std::size_t top = 0;
  if (sort_state.item_count > 0) stack[top++] = {0, sort_state.item_count - 1};
  const std::uint8_t* pivot = sort_run_buffers.pivot_buffer;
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
      std::memcpy(sort_run_buffers.pivot_buffer, item_address(mid),
                  static_cast<std::size_t>(sort_state.item_size));
      do {
        fetch_page(i, j, mid);
        if (failed()) return;
        while (item_less(item_address(i), pivot)) {
          ++i;
          fetch_page(i, j, mid);
          if (failed()) return;
        }
        fetch_page(j, i, mid);
        if (failed()) return;
        while (item_less(pivot, item_address(j))) {
          --j;
          fetch_page(j, i, mid);
          if (failed()) return;
        }
        if (i <= j) {
          if (i != j) swap_items(i, j);
          ++i;
          --j;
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
