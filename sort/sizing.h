// Sizing of the page buffers from the free memory figure, done afresh at
// the start of every run.
#pragma once

#include <cstdint>

// Size in bytes of the largest block that can still be allocated: the
// platform's count of 16-byte units (0 .. 65,535) times 16.
std::uint32_t free_memory_bytes();

// Checks item_size and sizes the pages: sets item_size, slot_count (3 .. 11),
// page_records (1 .. 508), items_per_page, page_reciprocal and
// sort_run_buffers.page_bytes.
// On failure sets sort_error to 8 (item size below 2, nothing else set) or
// 3 (too little memory for a page of one item) and returns false.
bool size_pages(std::int16_t item_size);
