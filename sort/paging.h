// Pages in the slots: finding an item's page, bringing a page in by the
// fixed victim rule, and exchanging two resident items. Item numbers are
// passed wide (int32) so that i + 1, j - 1 and -items_per_page never wrap.
#pragma once

#include <cstdint>

// Whether a slot in use holds the page of item k.
bool page_resident(std::int32_t k);

// Makes the page of item k resident. The victim is the lowest slot holding
// neither the page of keep_a nor that of keep_b (-items_per_page names page
// -1, held by no slot); a dirty victim is written first, then k's page is
// read into it and the slot marked clean, even if a transfer failed.
// Callers check sort_error right after.
void fetch_page(std::int32_t k, std::int32_t keep_a, std::int32_t keep_b);

// The location of item k in the slot that holds its page.
// REQUIRES: page_resident(k).
std::uint8_t* item_address(std::int32_t k);

// Exchanges items a and b through swap_buffer and marks both slots dirty.
// REQUIRES: page_resident(a) and page_resident(b).
void swap_items(std::int32_t a, std::int32_t b);
