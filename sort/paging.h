// Pages in the slots: finding an item's page, bringing a page in by the
// fixed victim rule, and exchanging two resident items. Item numbers are
// passed wide (int32) so that i + 1, j - 1 and -items_per_page never wrap.
// The lookups are inline: the quicksort's loops make them for nearly every
// comparison.
#pragma once

#include <cstdint>
#include <cstring>

#include "sort/sort_state.h"

// The reciprocal that page_of multiplies by, for items_per_page per_page
// (1 .. 32,512).
constexpr std::uint64_t page_reciprocal_for(std::int32_t per_page) {
  return ((std::uint64_t{1} << 32) + static_cast<std::uint64_t>(per_page) - 1) /
         static_cast<std::uint64_t>(per_page);
}

// The page of item k: k div items_per_page. Reads items_per_page's
// reciprocal. REQUIRES: 0 <= k <= 32,768.
inline std::int32_t page_of(std::int32_t k) {
  return static_cast<std::int32_t>((static_cast<std::uint64_t>(k) * sort_state.page_reciprocal) >>
                                   32);
}

// Whether a slot in use holds the page of item k.
// REQUIRES: 0 <= k < 32,767.
inline bool page_resident(std::int32_t k) {
  return sort_state.page_slot[static_cast<std::size_t>(page_of(k))] != kNoSlot;
}

// Records that slot holds page from now on (slot_page and page_slot in
// step); the page it held before is then held by no slot.
void hold_page(std::int32_t slot, std::int32_t page);

// The work of fetch_page for a page that no slot holds: out of line, so
// that fetch_page is the residency test, which inlines where it is called.
[[gnu::noinline]] void bring_in_page(std::int32_t k, std::int32_t keep_a, std::int32_t keep_b);

// Makes the page of item k resident. The victim is the lowest slot holding
// neither the page of keep_a nor that of keep_b (-items_per_page names page
// -1, held by no slot); a dirty victim is written first, then k's page is
// read into it and the slot marked clean, even if a transfer failed.
// Callers check sort_error right after. REQUIRES: 0 <= k < 32,767.
inline void fetch_page(std::int32_t k, std::int32_t keep_a, std::int32_t keep_b) {
  if (!page_resident(k)) bring_in_page(k, keep_a, keep_b);
}

// Items of this size (the program's sort items) are copied by a copy of
// fixed length, which the compiler inlines; any other size by a call.
constexpr std::int16_t kInlineCopyBytes = 75;

// Copies one item (item_size bytes) from from to to.
inline void copy_item(std::uint8_t* to, const std::uint8_t* from) {
  if (sort_state.item_size == kInlineCopyBytes) {
    std::memcpy(to, from, kInlineCopyBytes);
  } else {
    std::memcpy(to, from, static_cast<std::size_t>(sort_state.item_size));
  }
}

// The location of item k in the slot that holds its page.
// REQUIRES: page_resident(k).
inline std::uint8_t* item_address(std::int32_t k) {
  const std::int32_t page = page_of(k);
  const std::int32_t position = k - page * sort_state.items_per_page;
  return sort_state.slot_buffer[sort_state.page_slot[static_cast<std::size_t>(page)]] +
         position * sort_state.item_size;
}

// Sixteen bytes of an item in a register.
typedef std::uint64_t ItemChunk __attribute__((vector_size(16)));

inline ItemChunk load_chunk(const std::uint8_t* from) {
  ItemChunk chunk;
  std::memcpy(&chunk, from, sizeof chunk);
  return chunk;
}

inline void store_chunk(std::uint8_t* to, ItemChunk chunk) {
  std::memcpy(to, &chunk, sizeof chunk);
}

// Exchanges the items at a and b (in the buffers of slots slot_a and
// slot_b) and marks both slots dirty; size is item_size, passed so that a
// constant folds. Both items pass through registers: a 75-byte item as
// five 16-byte chunks, the last overlapping the fourth, all loaded before
// any is stored; any other size eight bytes at a time.
inline void swap_resident_items(std::uint8_t* a, std::int32_t slot_a, std::uint8_t* b,
                                std::int32_t slot_b, std::int32_t size) {
  if (size == kInlineCopyBytes) {
    constexpr std::size_t kLast = kInlineCopyBytes - sizeof(ItemChunk);
    const ItemChunk a0 = load_chunk(a), a1 = load_chunk(a + 16), a2 = load_chunk(a + 32),
                    a3 = load_chunk(a + 48), a4 = load_chunk(a + kLast);
    const ItemChunk b0 = load_chunk(b), b1 = load_chunk(b + 16), b2 = load_chunk(b + 32),
                    b3 = load_chunk(b + 48), b4 = load_chunk(b + kLast);
    store_chunk(a, b0), store_chunk(a + 16, b1), store_chunk(a + 32, b2);
    store_chunk(a + 48, b3), store_chunk(a + kLast, b4);
    store_chunk(b, a0), store_chunk(b + 16, a1), store_chunk(b + 32, a2);
    store_chunk(b + 48, a3), store_chunk(b + kLast, a4);
  } else {
    const auto bytes = static_cast<std::size_t>(size);
    std::size_t at = 0;
    for (; at + 8 <= bytes; at += 8) {
      std::uint64_t word_a, word_b;
      std::memcpy(&word_a, a + at, 8);
      std::memcpy(&word_b, b + at, 8);
      std::memcpy(a + at, &word_b, 8);
      std::memcpy(b + at, &word_a, 8);
    }
    for (; at < bytes; ++at) {
      const std::uint8_t byte = a[at];
      a[at] = b[at];
      b[at] = byte;
    }
  }
  sort_state.slot_dirty[static_cast<std::size_t>(slot_a)] = true;
  sort_state.slot_dirty[static_cast<std::size_t>(slot_b)] = true;
}
