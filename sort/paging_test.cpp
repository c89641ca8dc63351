// When the items overflow the slots, and what happens to the work file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "sort/paging.h"
#include "tests/support/sort_fixture.h"

namespace test_support {

namespace {

// 10,000 bytes free with 75-byte items: 3 slots of 20 records (2,560
// bytes), 34 items a page, 102 items held in memory.
constexpr int kSmallFigure = 625;
constexpr std::size_t kHeld = 3 * 34;
constexpr std::uintmax_t kPageBytes = 2560;

class SortPaging : public SortTest {
 protected:
  void put_items(std::size_t count) { steps.input = random_items(count, 75, 24, 7); }
};

TEST_F(SortPaging, SlotsFullCreateNoWorkFileOneItemMoreDoes) {
  put_items(kHeld);
  RunOutcome outcome = run(kSmallFigure);
  EXPECT_EQ(outcome.result, 0);
  EXPECT_FALSE(sort_state.work_file_open);
  EXPECT_FALSE(steps.work_file_seen);
  EXPECT_EQ(sort_transfers.pages_written + sort_transfers.pages_read, 0u);
  expect_sorted_permutation();

  steps = StepRecord{};
  put_items(kHeld + 1);
  outcome = run(kSmallFigure);
  EXPECT_EQ(outcome.result, 0);
  // Pages 0, 1 and 2 went out; the new item is the first of page 3, which
  // the last slot holds unwritten.
  EXPECT_EQ(steps.transfers_after_input.pages_written, 3u);
  EXPECT_EQ(steps.transfers_after_input.pages_read, 0u);
  EXPECT_EQ(steps.last_slot_page_after_input, 3);
  EXPECT_TRUE(steps.work_file_seen);
  EXPECT_FALSE(outcome.work_file_left);
  EXPECT_EQ(outcome.blocks_left, 0);
  expect_sorted_permutation();
}

TEST_F(SortPaging, ThreeOneItemPagesOverflowAtTheFourthItem) {
  // 159 units (2,544 bytes): three pages of one 128-byte record each.
  steps.input = random_items(4, 75, 24, 3);
  const RunOutcome outcome = run(159);
  EXPECT_EQ(outcome.result, 0);
  EXPECT_EQ(sort_state.slot_count, 3);
  EXPECT_EQ(sort_state.page_records, 1);
  EXPECT_EQ(sort_state.items_per_page, 1);
  EXPECT_EQ(steps.transfers_after_input.pages_written, 3u);
  EXPECT_EQ(steps.last_slot_page_after_input, 3);
  expect_sorted_permutation();
}

TEST_F(SortPaging, TheVictimIsTheFirstSlotHoldingNeitherKeptPage) {
  // A, D, C, B on three one-item pages. The input writes pages 0, 1, 2 and
  // leaves page 3 in the last slot. The quicksort brings in page 2 for i = 2
  // (keeping j's page 2 and mid's page 1: slot 0 goes, page 0 written
  // first), then page 0 for the range 0..2 (keeping j's page 2 in slot 0
  // and mid's page 1 in slot 1: slot 2 goes, page 3 written first); the
  // output brings page 3 back into the clean slot 0. Five writes, three reads.
  steps.key_bytes = 1;
  steps.input = items_with_keys({"A", "D", "C", "B"}, 75, 1);
  const RunOutcome outcome = run(159);
  EXPECT_EQ(outcome.result, 0);
  EXPECT_EQ(sort_transfers.pages_written, 5u);
  EXPECT_EQ(sort_transfers.pages_read, 3u);
  EXPECT_EQ(keys_of(steps.output), (std::vector<std::string>{"A", "B", "C", "D"}));
}

TEST_F(SortPaging, AnExistingWorkFileIsReplacedOnlyByARunThatOverflows) {
  // Longer than any page so that a file not emptied on creation would show.
  const std::string old_contents(100001, 'x');
  std::ofstream(kWorkFileName, std::ios::binary) << old_contents;

  put_items(kHeld);
  RunOutcome outcome = run(kSmallFigure);
  EXPECT_EQ(outcome.result, 0);
  ASSERT_TRUE(outcome.work_file_left);
  std::ifstream kept(kWorkFileName, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), old_contents);
  kept.close();

  steps = StepRecord{};
  put_items(kHeld + 1);
  outcome = run(kSmallFigure);
  EXPECT_EQ(outcome.result, 0);
  ASSERT_TRUE(steps.work_file_seen);
  EXPECT_EQ(steps.work_file_size % kPageBytes, 0u);
  EXPECT_LT(steps.work_file_size, old_contents.size());
  EXPECT_FALSE(outcome.work_file_left);
  expect_sorted_permutation();
}

}  // namespace

namespace {

// The page of an item is found by a multiplication with a reciprocal; it
// must be the quotient for every item number a run can use (and 32,768,
// one past) and every page size the sizing can give (a page holds 1 ..
// 65,024 / 2 items).
TEST(SortPageLookup, TheReciprocalDividesExactly) {
  constexpr std::int32_t kMostPerPage = kMaxPageBytes / 2;
  long wrong = 0;
  std::int32_t first_per_page = 0;
  std::int32_t first_k = 0;
  for (std::int32_t per_page = 1; per_page <= kMostPerPage; ++per_page) {
    sort_state.page_reciprocal = page_reciprocal_for(per_page);
    for (std::int32_t k = 0; k <= kMaxSortItems + 1; ++k) {
      if (page_of(k) == k / per_page) continue;
      if (wrong++ == 0) {
        first_per_page = per_page;
        first_k = k;
      }
    }
  }
  EXPECT_EQ(wrong, 0) << "first at item " << first_k << " with " << first_per_page
                      << " items a page";
  sort_state = SortState{};
}

// Every comparison and every delivery looks at the page-to-slot table while
// pages move: one-item pages, pages of 34 items under three slots, and
// pages that never leave memory.
TEST_F(SortPaging, ThePageTableFollowsTheSlotsThroughARun) {
  struct Row {
    int units;
    std::size_t items;
  };
  for (const Row row : {Row{159, 40}, Row{625, 1000}, Row{6250, 3000}, Row{65535, 500}}) {
    SCOPED_TRACE(testing::Message() << row.units << " units, " << row.items << " items");
    steps = StepRecord{};
    steps.check_page_table = true;
    steps.input = random_items(row.items, 75, 24, 17);
    const RunOutcome outcome = run(row.units);
    EXPECT_EQ(outcome.result, 0);
    EXPECT_GT(steps.page_table_checks, static_cast<long>(row.items));
    EXPECT_EQ(steps.page_table_faults, 0);
    expect_sorted_permutation();
  }
}

}  // namespace
}  // namespace test_support
