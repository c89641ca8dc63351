// Page sizing from the free memory figure.
#include <gtest/gtest.h>

#include "platform/memory.h"
#include "platform/program_records.h"
#include "sort/sizing.h"
#include "sort/sort_engine.h"
#include "sort/sort_state.h"

namespace {

struct SizingRow {
  int units;  // free figure in 16-byte units
  std::int16_t item_size;
  std::int16_t result;  // 0, or 3 when no page of one item fits
  int slot_count;       // -1: not looked at (the sizing stopped before)
  int page_records;
  int items_per_page;
};

// 75-byte rows: the figures 2,528 .. 655,360 bytes, then the rounding of
// 21, 23 and 24 records, then figures past 11 slots and 508 records.
const SizingRow kRows[] = {
    {158, 75, 3, 3, 0, 0},          // 2,528 bytes
    {159, 75, 0, 3, 1, 1},          // 2,544 bytes
    {625, 75, 0, 3, 20, 34},        // 10,000 bytes
    {6250, 75, 0, 3, 252, 430},     // 100,000 bytes
    {18750, 75, 0, 5, 464, 791},    // 300,000 bytes
    {31250, 75, 0, 8, 484, 826},    // 500,000 bytes
    {40960, 75, 0, 10, 508, 866},   // 655,360 bytes
    {639, 75, 0, 3, 20, 34},        // 21 records round down to 20
    {687, 75, 0, 3, 20, 34},        // 23 records round down to 20
    {711, 75, 0, 3, 24, 40},        // 24 records stay
    {45188, 75, 0, 11, 508, 866},   // the last figure the formula gives 11 slots
    {45189, 75, 0, 11, 508, 866},   // 12 slots by the formula, limited to 11
    {65535, 75, 0, 11, 508, 866},   // the largest figure: 16 slots, 740 records
    {65535, 2, 0, 11, 508, 32512},  // smallest item, largest page
    {0, 2, 3, -1, -1, -1},          // no memory at all
    {134, 2, 3, 3, 0, 0},           // a page of no records
    {625, 4001, 3, -1, -1, -1},     // below twice the item size plus 2,000
    {625, 4000, 3, 3, 0, 0},        // exactly that: avail 0, no records
    {625, 3000, 3, 3, 5, 0},        // a page smaller than one item
};

TEST(SortSizing, FollowsTheFormulaAndItsLimits) {
  for (const SizingRow& row : kRows) {
    SCOPED_TRACE(testing::Message() << row.units << " units, item size " << row.item_size);
    platform::set_free_memory_units_for_test(row.units);
    platform::reset_program_records();
    EXPECT_EQ(size_pages(row.item_size), row.result == 0);
    EXPECT_EQ(sort_state.sort_error, row.result);
    if (row.slot_count < 0) continue;
    EXPECT_EQ(sort_state.slot_count, row.slot_count);
    EXPECT_EQ(sort_state.page_records, row.page_records);
    EXPECT_EQ(sort_run_buffers.page_bytes, row.page_records * 128);
    EXPECT_EQ(sort_state.items_per_page, row.items_per_page);
  }
  platform::set_free_memory_units_for_test(-1);
}

TEST(SortSizing, ItemSizeBelowTwoSetsNothingElse) {
  platform::set_free_memory_units_for_test(65535);
  for (std::int16_t size : {1, 0, -1, -32768}) {
    platform::reset_program_records();
    sort_state.item_size = 99;
    EXPECT_FALSE(size_pages(size));
    EXPECT_EQ(sort_state.sort_error, 8);
    EXPECT_EQ(sort_state.item_size, 99);
    EXPECT_EQ(sort_state.slot_count, 0);
  }
  platform::set_free_memory_units_for_test(-1);
}

}  // namespace
