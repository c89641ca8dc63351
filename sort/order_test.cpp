// The engine puts any item stream in order under every memory figure.
#include <gtest/gtest.h>

#include "tests/support/sort_fixture.h"

namespace test_support {

namespace {

struct OrderRow {
  const char* what;
  int units;
  std::int16_t item_size;
  std::size_t key_bytes;  // 1 or 2: many equal keys; 24: nearly all differ
  std::size_t count;
  bool pages;  // the items overflow to the work file
};

const OrderRow kOrderRows[] = {
    {"in memory", 65535, 75, 24, 5000, false},
    {"in memory, equal keys", 65535, 75, 1, 5000, false},
    {"in memory, most items of 2 bytes", 65535, 2, 1, 32767, false},
    {"just overflows", 625, 75, 24, 103, true},
    {"many pages", 625, 75, 2, 2000, true},
    {"three one-item pages", 159, 75, 24, 60, true},
    {"three one-item pages, equal keys", 159, 75, 1, 200, true},
    {"most items, default figure", 65535, 75, 24, 32767, true},
    // Sizes other than the program's are exchanged in words and bytes.
    {"13-byte items, many pages", 625, 13, 2, 3000, true},
    {"76-byte items, many pages", 625, 76, 24, 2000, true},
};

class SortOrder : public SortTest {};

TEST_F(SortOrder, RandomItemsComeOutInKeyOrder) {
  unsigned seed = 1;
  for (const OrderRow& row : kOrderRows) {
    SCOPED_TRACE(row.what);
    steps = StepRecord{};
    steps.item_size = row.item_size;
    steps.key_bytes = row.key_bytes;
    steps.input = random_items(row.count, row.item_size, row.key_bytes, seed++);
    const RunOutcome outcome = run(row.units);
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(steps.output_calls, 1);
    expect_sorted_permutation();
    EXPECT_EQ(steps.work_file_seen, row.pages);
    EXPECT_EQ(sort_transfers.pages_written > 0, row.pages);
    EXPECT_EQ(sort_transfers.pages_read > 0, row.pages);
    EXPECT_FALSE(outcome.work_file_left);
    EXPECT_EQ(outcome.blocks_left, 0);
  }
}

TEST_F(SortOrder, EqualItemsComeOutInTheQuicksortsOrder) {
  // The order of equal items is the partition's, not the input's, with or
  // without paging: B, A (first), A (second) -> A (second), A (first), B;
  // B, A, B, A (the pivot is the item at (low + high) div 2) -> 4th, 2nd,
  // 1st, 3rd; five equal items (each pair met is exchanged) -> 4th, 5th,
  // 3rd, 1st, 2nd.
  struct Row {
    std::vector<std::string> keys;
    std::vector<std::size_t> order;  // input numbers in output order
  };
  const Row rows[] = {{{"B", "A", "A"}, {2, 1, 0}},
                      {{"B", "A", "B", "A"}, {3, 1, 0, 2}},
                      {{"A", "A", "A", "A", "A"}, {3, 4, 2, 0, 1}}};
  for (const Row& row : rows) {
    for (int units : {65535, 159}) {
      SCOPED_TRACE(testing::Message() << row.keys.size() << " items, " << units << " units");
      steps = StepRecord{};
      steps.key_bytes = 1;
      steps.input = items_with_keys(row.keys, steps.item_size, steps.key_bytes);
      EXPECT_EQ(run(units).result, 0);
      std::vector<Item> expected;
      for (std::size_t n : row.order) expected.push_back(steps.input[n]);
      EXPECT_EQ(steps.output, expected);
    }
  }
}

TEST_F(SortOrder, NoItemsStillCallsTheOutputStep) {
  const RunOutcome outcome = run(65535);
  EXPECT_EQ(outcome.result, 0);
  EXPECT_EQ(steps.input_calls, 1);
  EXPECT_EQ(steps.output_calls, 1);
  EXPECT_TRUE(steps.output.empty());
  EXPECT_FALSE(steps.work_file_seen);
  EXPECT_EQ(outcome.blocks_left, 0);
}

}  // namespace

}  // namespace test_support
