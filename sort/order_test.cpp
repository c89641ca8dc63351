// The engine puts any item stream in order under every memory figure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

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

// A run of the engine done step by step as its rules are written, on a
// model of its slots and its work file: every fetch made (also where the
// page is resident), the victim the first slot holding neither kept page,
// each exchange marking both slots dirty.
struct ModelRun {
  std::vector<Item> output;   // in the order the output step takes them
  std::uint32_t written = 0;  // page transfers
  std::uint32_t read = 0;
  std::string work_file;  // its bytes when the output step begins
};

struct ModelLayout {
  std::int32_t slot_count;
  std::int32_t per_page;
  std::size_t page_bytes;
  std::size_t item_size;
  std::size_t key_bytes;
};

ModelRun model_run(const std::vector<Item>& input, const ModelLayout& m) {
  struct Slot {
    std::int32_t page;
    bool dirty;
    std::string bytes;
  };
  std::vector<Slot> slots;
  for (std::int32_t s = 0; s < m.slot_count; ++s)
    slots.push_back({s, false, std::string(m.page_bytes, '\0')});
  std::map<std::int32_t, std::string> file;
  ModelRun run;
  const auto write_page = [&](const Slot& slot) {
    file[slot.page] = slot.bytes;
    ++run.written;
  };
  const auto page_of = [&](std::int32_t k) { return k / m.per_page; };
  const auto slot_of = [&](std::int32_t k) -> Slot* {
    for (Slot& slot : slots)
      if (slot.page == page_of(k)) return &slot;
    return nullptr;
  };
  const auto fetch = [&](std::int32_t k, std::int32_t keep_a, std::int32_t keep_b) {
    if (slot_of(k) != nullptr) return;
    Slot& victim = *std::find_if(slots.begin(), slots.end(), [&](const Slot& slot) {
      return slot.page != page_of(keep_a) && slot.page != page_of(keep_b);
    });
    if (victim.dirty) write_page(victim);
    victim = {page_of(k), false, file.at(page_of(k))};
    ++run.read;
  };
  const auto at = [&](std::int32_t k) {
    return slot_of(k)->bytes.data() + static_cast<std::size_t>(k % m.per_page) * m.item_size;
  };
  const auto less = [&](const char* a, const char* b) {
    return std::memcmp(a, b, m.key_bytes) < 0;
  };

  std::int32_t fill_page = 0, fill_pos = 0;
  for (const Item& item : input) {
    if (fill_pos == 0 && fill_page >= m.slot_count) {
      if (fill_page == m.slot_count)
        for (std::int32_t s = 0; s + 1 < m.slot_count; ++s) write_page(slots[s]);
      write_page(slots.back());
      ++slots.back().page;
    }
    Slot& to = slots[static_cast<std::size_t>(std::min(fill_page, m.slot_count - 1))];
    std::memcpy(to.bytes.data() + static_cast<std::size_t>(fill_pos) * m.item_size, item.data(),
                m.item_size);
    if (++fill_pos == m.per_page) fill_pos = 0, ++fill_page;
  }
  for (Slot& slot : slots) slot.dirty = true;

  const std::int32_t n = static_cast<std::int32_t>(input.size());
  std::vector<std::pair<std::int32_t, std::int32_t>> stack;
  if (n > 0) stack.push_back({0, n - 1});
  std::string pivot(m.item_size, '\0');
  while (!stack.empty()) {
    auto [left, right] = stack.back();
    stack.pop_back();
    do {
      std::int32_t i = left, j = right;
      const std::int32_t mid = (i + j) / 2;
      fetch(mid, i, j);
      std::memcpy(pivot.data(), at(mid), m.item_size);
      do {
        fetch(i, j, mid);
        while (less(at(i), pivot.data())) fetch(++i, j, mid);
        fetch(j, i, mid);
        while (less(pivot.data(), at(j))) fetch(--j, i, mid);
        if (i <= j) {
          if (i != j) {
            std::swap_ranges(at(i), at(i) + m.item_size, at(j));
            slot_of(i)->dirty = slot_of(j)->dirty = true;
          }
          ++i, --j;
        }
      } while (i <= j);
      if (j - left < right - i) {
        if (i < right) stack.push_back({i, right});
        right = j;
      } else {
        if (left < j) stack.push_back({left, j});
        left = i;
      }
    } while (left < right);
  }
  for (const auto& [page, bytes] : file) {
    run.work_file.resize(std::max(run.work_file.size(), (page + 1) * m.page_bytes));
    run.work_file.replace(page * m.page_bytes, m.page_bytes, bytes);
  }
  for (std::int32_t k = 0; k < n; ++k) {
    fetch(k, n - 1, -m.per_page);
    run.output.emplace_back(at(k), at(k) + m.item_size);
  }
  return run;
}

// The items come out exactly as the rules have them, equal keys included,
// after the same page transfers, with the same work file: small and large
// pages, few slots and many, short and long items, many equal keys.
TEST_F(SortOrder, ItemsAndPagesMoveAsTheRulesHaveThem) {
  struct Row {
    int units;
    std::int16_t item_size;
    std::size_t key_bytes;
    std::size_t count;
  };
  const Row rows[] = {{159, 75, 1, 60},    {625, 75, 1, 1500},   {625, 75, 24, 1500},
                      {6250, 75, 2, 4000}, {65535, 75, 2, 9000}, {65535, 75, 24, 12000},
                      {625, 13, 1, 3000},  {6250, 76, 24, 3000}, {65535, 75, 1, 5000}};
  unsigned seed = 40;
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.count << " items of " << row.item_size << " bytes, "
                                    << row.key_bytes << "-byte keys, " << row.units << " units");
    steps = StepRecord{};
    steps.item_size = row.item_size;
    steps.key_bytes = row.key_bytes;
    steps.input = random_items(row.count, row.item_size, row.key_bytes, seed++);
    ASSERT_EQ(run(row.units).result, 0);
    const ModelRun model =
        model_run(steps.input, {sort_state.slot_count, sort_state.items_per_page,
                                static_cast<std::size_t>(sort_state.page_records) * 128,
                                static_cast<std::size_t>(row.item_size), row.key_bytes});
    EXPECT_TRUE(steps.output == model.output) << "the items come out in another order";
    EXPECT_EQ(sort_transfers.pages_written, model.written);
    EXPECT_EQ(sort_transfers.pages_read, model.read);
    EXPECT_TRUE(steps.work_file_bytes == model.work_file) << "the work file holds other bytes";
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
