// The in-place ordering of the items, a template on the order of the
// items: quicksort_ordered<Order> is made where a client's steps are made
// (sort_steps.h), beside its comparison, which thus inlines into the loops
// that call it hundreds of thousands of times a run.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "sort/paging.h"
#include "sort/sort_state.h"

// True when the item at first sorts strictly before the item at second.
// Both point at item_size bytes; neither is changed.
using ItemLess = bool (*)(const std::uint8_t* first, const std::uint8_t* second);

// An order as the quicksort asks it, against the copy of a partition's
// pivot: Order::Pivot, made once a partition by Order::pivot_of(copy), and
// Order::before(item, pivot) and Order::after(pivot, item), which answer
// as item_less(item, copy) and item_less(copy, item). A client may work
// out once what the comparisons read of the pivot; this one, any
// item_less's, keeps only the copy's location.
template <ItemLess item_less>
struct PlainOrder {
  using Pivot = const std::uint8_t*;
  static Pivot pivot_of(const std::uint8_t* copy) { return copy; }
  static bool before(const std::uint8_t* item, Pivot pivot) { return item_less(item, pivot); }
  static bool after(Pivot pivot, const std::uint8_t* item) { return item_less(pivot, item); }
};

namespace quicksort_detail {

// The larger part is stacked, so 32,767 items need at most 15 ranges.
inline constexpr std::size_t kStackRanges = 20;

struct Range {
  std::int32_t low;
  std::int32_t high;
};

// Where a scan stands: the item's location and the span of item numbers
// of its page, so that a step that stays on the page needs no lookup. A
// page that is resident stays so until a page is brought in, and every
// fetch keeps the pages of the other two of i, j and mid: a scan's page
// stays where it is until the scan itself leaves it.
struct ScanPoint {
  std::uint8_t* at;    // location of the item the scan is at
  std::int32_t slot;   // slot holding its page
  std::int32_t first;  // first item number of the page
  std::int32_t last;   // last item number of the page
};

// The bytes of an item: kSize, or the run's item_size when kSize is 0.
// The program's items have a size of their own, so that every step and
// offset of the loops below is a constant.
template <std::int32_t kSize>
std::int32_t item_bytes() {
  return kSize != 0 ? kSize : sort_state.item_size;
}

// Points p at item k. REQUIRES: page_resident(k).
template <std::int32_t kSize>
void locate(ScanPoint& p, std::int32_t k) {
  const std::int32_t page = page_of(k);
  p.slot = sort_state.page_slot[static_cast<std::size_t>(page)];
  p.first = page * sort_state.items_per_page;
  p.last = p.first + sort_state.items_per_page - 1;
  p.at = sort_state.slot_buffer[static_cast<std::size_t>(p.slot)] +
         (k - p.first) * item_bytes<kSize>();
}

inline bool failed() { return sort_state.sort_error != 0; }

using RangeStack = std::array<Range, kStackRanges>;

// After the partition of left..right that left i and j: stacks the larger
// part (the left one when they are of one size) and makes the range the
// other part, which is worked on next.
inline void stack_larger_part(RangeStack& stack, std::size_t& top, std::int32_t& left,
                              std::int32_t& right, std::int32_t i, std::int32_t j) {
  if (j - left < right - i) {
    if (i < right) stack[top++] = {i, right};
    right = j;
  } else {
    if (left < j) stack[top++] = {left, j};
    left = i;
  }
}

// The partition of two items at at (in slot's buffer): the pivot is the
// first, which no scan passes; the second is exchanged with it unless it
// sorts after it, equal ones too, and the range is done.
template <typename Order>
void order_two(std::uint8_t* at, std::int32_t slot, std::int32_t size) {
  if (!Order::after(Order::pivot_of(at), at + size))
    swap_resident_items(at, slot, at + size, slot, size);
}

// The partitions of three items a, b, c at at: the pivot is b, and the two
// scans ask whether a sorts before it and c after it, before anything
// moves. Both: done. Only a: b and c exchanged, then a and the new b are
// the two left. Only c: a and b exchanged, then the new b and c. Neither:
// a and c exchanged, and the scans meet at b, the pivot itself.
template <typename Order>
void order_three(std::uint8_t* at, std::int32_t slot, std::int32_t size) {
  std::uint8_t* const b = at + size;
  std::uint8_t* const c = b + size;
  const typename Order::Pivot against = Order::pivot_of(b);
  const bool a_before = Order::before(at, against);
  const bool c_after = Order::after(against, c);
  if (a_before && c_after) return;
  if (a_before) {
    swap_resident_items(b, slot, c, slot, size);
    order_two<Order>(at, slot, size);
  } else if (c_after) {
    swap_resident_items(at, slot, b, slot, size);
    order_two<Order>(b, slot, size);
  } else {
    swap_resident_items(at, slot, c, slot, size);
  }
}

// Orders the count items from first on, all on the page that slot holds,
// with the partitions of sort_ranges and pivot as the copy: every fetch in
// them is of this page, which stays resident, so they run on the buffer
// alone, one range after another (disjoint ranges, whose order changes
// nothing), and no page moves.
template <std::int32_t kSize, typename Order>
void sort_on_page(std::uint8_t* first, std::int32_t count, std::int32_t slot, std::uint8_t* pivot) {
  const std::int32_t size = item_bytes<kSize>();
  RangeStack stack;  // no more set than is stacked
  stack[0] = {0, count - 1};
  for (std::size_t top = 1; top > 0;) {
    auto [left, right] = stack[--top];
    do {
      std::uint8_t* const at = first + left * size;
      if (right == left + 1) {
        order_two<Order>(at, slot, size);
        break;
      }
      if (right == left + 2) {
        order_three<Order>(at, slot, size);
        break;
      }
      std::memcpy(pivot, first + (left + right) / 2 * size, static_cast<std::size_t>(size));
      std::int32_t i = left;
      std::int32_t j = right;
      const typename Order::Pivot against = Order::pivot_of(pivot);
      // Each scan stops at the latest at an item equal to the pivot: i
      // never passes right, nor j left.
      std::uint8_t* at_i = first + i * size;
      std::uint8_t* at_j = first + j * size;
      do {
        while (Order::before(at_i, against)) {
          ++i;
          at_i += size;
        }
        while (Order::after(against, at_j)) {
          --j;
          at_j -= size;
        }
        if (i <= j) {
          if (i != j) swap_resident_items(at_i, slot, at_j, slot, size);
          ++i;
          --j;
          if (i > j) break;
          at_i += size;
          at_j -= size;
        }
      } while (i <= j);
      stack_larger_part(stack, top, left, right, i, j);
    } while (left < right);
  }
}

template <std::int32_t kSize, typename Order>
void sort_ranges() {
  RangeStack stack;
  std::size_t top = 0;
  if (sort_state.item_count > 0) stack[top++] = {0, sort_state.item_count - 1};
  // The pivot's copy: for the program's items in this frame, where no
  // store through an item's location and no page transfer can reach it,
  // so the compiler keeps what the comparisons read of it in registers.
  alignas(16) std::array<std::uint8_t, kSize != 0 ? kSize : 1> pivot_copy;
  std::uint8_t* const pivot = kSize != 0 ? pivot_copy.data() : sort_run_buffers.pivot_buffer;
  const std::int32_t size = item_bytes<kSize>();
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
      // A range on one page, resident from here on: what it splits into
      // is done before anything stacked earlier (its parts are stacked
      // last and taken first), and no fetch on the way moves a page.
      if (page_of(left) == page_of(right)) {
        sort_on_page<kSize, Order>(item_address(left), right - left + 1,
                                   sort_state.page_slot[static_cast<std::size_t>(page_of(left))],
                                   pivot);
        break;
      }
      std::memcpy(pivot, item_address(mid), static_cast<std::size_t>(size));
      const typename Order::Pivot against = Order::pivot_of(pivot);
      fetch_page(i, j, mid);
      if (failed()) return;
      locate<kSize>(at_i, i);
      at_j.first = j + 1;  // j is not located yet
      do {
        while (Order::before(at_i.at, against)) {
          if (++i <= at_i.last) {
            at_i.at += size;
          } else {
            fetch_page(i, j, mid);
            if (failed()) return;
            locate<kSize>(at_i, i);
          }
        }
        // j's page is resident while j is on the page it was located on;
        // off it, it is brought in keeping i's, and at_i stays valid.
        if (j < at_j.first) {
          fetch_page(j, i, mid);
          if (failed()) return;
          locate<kSize>(at_j, j);
        }
        while (Order::after(against, at_j.at)) {
          if (--j >= at_j.first) {
            at_j.at -= size;
          } else {
            fetch_page(j, i, mid);
            if (failed()) return;
            locate<kSize>(at_j, j);
          }
        }
        if (i <= j) {
          if (i != j) swap_resident_items(at_i.at, at_i.slot, at_j.at, at_j.slot, size);
          ++i;
          --j;
          if (i > j) break;
          if (j >= at_j.first) at_j.at -= size;  // else located again below
          // i's page is still resident: no page moved since it was located.
          if (i <= at_i.last) {
            at_i.at += size;
          } else {
            fetch_page(i, j, mid);
            if (failed()) return;
            locate<kSize>(at_i, i);
          }
        }
      } while (i <= j);
      stack_larger_part(stack, top, left, right, i, j);
    } while (left < right);
  }
}

}  // namespace quicksort_detail

// Orders items 0 .. item_count - 1 by Order with a non-recursive
// quicksort (a stack of at most 20 ranges, the larger part stacked),
// comparing against a copy of the pivot: in the quicksort's own frame for
// 75-byte items, in pivot_buffer for any other size. Every fetch keeps the
// pages of the other two of i, j and mid resident. Stops at once when a
// page transfer sets sort_error. Flattened: the comparisons and the page
// lookups inline into the loops; the transfer of a page (bring_in_page)
// stays out of line.
template <typename Order>
[[gnu::flatten]] void quicksort_ordered() {
  if (sort_state.item_size == kInlineCopyBytes) {
    quicksort_detail::sort_ranges<kInlineCopyBytes, Order>();
  } else {
    quicksort_detail::sort_ranges<0, Order>();
  }
}
