// Every failure becomes a result code; the run still removes its work file
// and gives back all its memory.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "platform/fault_injection.h"
#include "platform/memory.h"
#include "sort/sort_engine.h"
#include "tests/support/sort_fixture.h"

namespace test_support {

namespace {

class SortFailure : public SortTest {
 protected:
  // 103 items under 625 units: one more than the three slots hold.
  void overflow_by_one() { steps.input = random_items(103, 75, 24, 11); }
};

TEST_F(SortFailure, SizingFailuresCallNoStep) {
  struct Row {
    std::int16_t item_size;
    int units;
    std::int16_t result;
  };
  // Item sizes below 2; then 158 units (2,528 bytes), no page of one item.
  const Row rows[] = {{1, 65535, 8}, {0, 65535, 8}, {-1, 65535, 8}, {75, 158, 3}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message()
                 << "item size " << row.item_size << ", " << row.units << " units");
    steps = StepRecord{};
    steps.item_size = row.item_size;
    const RunOutcome outcome = run(row.units);
    EXPECT_EQ(outcome.result, row.result);
    EXPECT_EQ(steps.input_calls, 0);
    EXPECT_EQ(steps.output_calls, 0);
    EXPECT_EQ(outcome.blocks_left, 0);
  }
}

TEST_F(SortFailure, TheItemPastTheLimitStopsTheSortNotTheInput) {
  // 32,767 items of 2 bytes fit two pages; the 32,768th is one too many,
  // and the input step still makes its three last puts.
  steps.item_size = 2;
  steps.key_bytes = 1;
  steps.input = random_items(32767, 2, 1, 5);
  steps.extra_puts = 3;
  const RunOutcome outcome = run(65535);
  EXPECT_EQ(outcome.result, 9);
  EXPECT_EQ(steps.puts_done, 32770);
  EXPECT_EQ(steps.error_after_input, 9);
  EXPECT_EQ(sort_state.item_count, 32767);
  EXPECT_EQ(steps.output_calls, 0);
  EXPECT_EQ(outcome.blocks_left, 0);
}

TEST_F(SortFailure, AWorkFileNameTakenByAFolderGivesTwelve) {
  std::filesystem::create_directory(kWorkFileName);
  overflow_by_one();
  const RunOutcome outcome = run(625);
  EXPECT_EQ(outcome.result, 12);
  EXPECT_EQ(steps.puts_done, 103);
  EXPECT_EQ(steps.error_after_input, 12);
  EXPECT_EQ(steps.output_calls, 0);
  EXPECT_EQ(sort_transfers.pages_written, 0u);
  EXPECT_TRUE(std::filesystem::is_directory(kWorkFileName));
  EXPECT_EQ(outcome.blocks_left, 0);
}

// A link planted under the work file's name is removed, not written
// through; the run pages through a work file of its own.
TEST_F(SortFailure, APlantedLinkIsNeverWrittenThrough) {
  { std::ofstream("target") << "planted"; }
  std::filesystem::create_symlink(std::filesystem::absolute("target"), kWorkFileName);
  overflow_by_one();
  const RunOutcome outcome = run(625);
  EXPECT_EQ(outcome.result, 0);
  EXPECT_TRUE(steps.work_file_seen);
  EXPECT_GT(steps.work_file_size, 0u);
  EXPECT_FALSE(outcome.work_file_left);
  std::ifstream in("target");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "planted");
  EXPECT_EQ(outcome.blocks_left, 0);
}

// Pages go to the work file whole, the tail beyond their last item too:
// it must hold zeros, not whatever the memory held before (here blocks of
// the run's size filled with 0xAA and given back just before the run).
TEST_F(SortFailure, PageTailsReachTheWorkFileZeroed) {
  for (int i = 0; i < 4; ++i) {
    void* used = platform::memory_map(3328);
    std::memset(used, 0xAA, 3328);
    platform::memory_unmap(used, 3328);
  }
  overflow_by_one();
  ASSERT_EQ(run(625).result, 0);
  const std::size_t page_bytes = sort_run_buffers.page_bytes;
  const std::size_t items_bytes = static_cast<std::size_t>(sort_state.items_per_page) * 75;
  ASSERT_TRUE(steps.work_file_seen);
  ASSERT_LT(items_bytes, page_bytes);
  ASSERT_EQ(steps.work_file_bytes.size() % page_bytes, 0u);
  for (std::size_t page = 0; page < steps.work_file_bytes.size(); page += page_bytes) {
    for (std::size_t at = page + items_bytes; at < page + page_bytes; ++at) {
      ASSERT_EQ(steps.work_file_bytes[at], '\0') << "page at " << page << ", byte " << at;
    }
  }
}

#ifdef ORVANE_FAULT_INJECTION
// Fails each file operation of an overflowing run in turn, first as an
// error and then as a short transfer: the create gives 12, a page write 10,
// a page read 11, and a failed close or remove at the end leaves the
// result 0. Whatever fails, the items delivered are the first ones of the
// sorted order, and the memory comes back.
TEST_F(SortFailure, EachFileOperationFailingInTurn) {
  // 1,000 items over 34-item pages page back and forth in the quicksort.
  steps.input = random_items(1000, 75, 24, 13);
  const std::vector<Item> input = steps.input;
  ASSERT_EQ(run(625).result, 0);
  const std::vector<Item> sorted = steps.output;
  const long operations = platform::fault_operation_count();
  ASSERT_GT(sort_transfers.pages_read, 0u);

  for (bool short_transfer : {false, true}) {
    std::set<int> results;
    for (long n = 1; n <= operations; ++n) {
      SCOPED_TRACE(testing::Message() << "operation " << n << (short_transfer ? " short" : ""));
      steps = StepRecord{};
      steps.input = input;
      platform::fault_reset();
      if (short_transfer) {
        platform::fault_short_operation(n);
      } else {
        platform::fault_fail_operation(n, EIO);
      }
      const RunOutcome outcome = run(625);
      results.insert(outcome.result);
      if (n == 1) {
        EXPECT_EQ(outcome.result, 12);
      }
      if (n >= operations - 1) {
        EXPECT_EQ(outcome.result, 0);  // the closing and the removal
      }
      if (outcome.result != 0) {
        EXPECT_TRUE(outcome.result == 10 || outcome.result == 11 || outcome.result == 12);
        EXPECT_TRUE(sort_done());
        EXPECT_LT(steps.output.size(), sorted.size());
      }
      if (n != operations) {
        EXPECT_FALSE(outcome.work_file_left);
      }
      EXPECT_TRUE(std::equal(steps.output.begin(), steps.output.end(), sorted.begin()));
      EXPECT_EQ(outcome.blocks_left, 0);
      std::filesystem::remove(kWorkFileName);  // a failed remove leaves it
    }
    // Short create, close and remove move no bytes and fail outright.
    EXPECT_EQ(results, (std::set<int>{0, 10, 11, 12}));
  }
}

#endif  // ORVANE_FAULT_INJECTION

}  // namespace

}  // namespace test_support
