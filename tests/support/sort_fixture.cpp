#include "tests/support/sort_fixture.h"

#include <unistd.h>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "platform/fault_injection.h"
#include "platform/memory.h"
#include "platform/program_records.h"
#include "sort/sort_engine.h"
#include "sort/sort_steps.h"

using test_support::Item;
using test_support::steps;

namespace test_support {
StepRecord steps;
}  // namespace test_support

namespace {

// Whether page_slot names, for every page a run of the items put so far can
// have, the slot that holds it and no other.
bool page_table_in_step() {
  // Before the items overflow, slot s holds page s whether or not items came.
  const std::int32_t pages =
      std::max<std::int32_t>(static_cast<std::int32_t>(steps.puts_done) /
                                     std::max<std::int32_t>(sort_state.items_per_page, 1) +
                                 2,
                             sort_state.slot_count);
  std::int32_t held = 0;
  for (std::int32_t page = 0; page < pages && page < static_cast<std::int32_t>(kMaxPages); ++page) {
    const std::uint8_t slot = sort_state.page_slot[static_cast<std::size_t>(page)];
    if (slot == kNoSlot) continue;
    ++held;
    if (slot >= sort_state.slot_count || sort_state.slot_page[slot] != page) return false;
  }
  return held == sort_state.slot_count;
}

void check_page_table() {
  if (!steps.check_page_table) return;
  ++steps.page_table_checks;
  if (!page_table_in_step()) ++steps.page_table_faults;
}

void input_phase() {
  ++steps.input_calls;
  for (const Item& item : steps.input) {
    sort_put(item.data());
    ++steps.puts_done;
  }
  for (long n = 0; n < steps.extra_puts; ++n) {
    sort_put(steps.input.back().data());
    ++steps.puts_done;
  }
  steps.error_after_input = sort_state.sort_error;
  steps.transfers_after_input = sort_transfers;
  steps.last_slot_page_after_input = sort_state.slot_page[sort_state.slot_count - 1];
}

bool item_less(const std::uint8_t* first, const std::uint8_t* second) {
  check_page_table();
  return std::memcmp(first, second, steps.key_bytes) < 0;
}

void output_phase() {
  ++steps.output_calls;
  std::error_code ignored;
  steps.work_file_seen = std::filesystem::exists(kWorkFileName, ignored);
  if (steps.work_file_seen) {
    steps.work_file_size = std::filesystem::file_size(kWorkFileName, ignored);
    std::ifstream in(kWorkFileName, std::ios::binary);
    steps.work_file_bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  Item item(static_cast<std::size_t>(steps.item_size));
  while (!sort_done()) {
    sort_get(item.data());
    check_page_table();
    if (sort_state.sort_error == 0) steps.output.push_back(item);
  }
}

constexpr SortSteps kTestSteps = sort_steps_of<input_phase, item_less, output_phase>;

}  // namespace

namespace test_support {

std::vector<Item> items_with_keys(const std::vector<std::string>& keys, std::int16_t item_size,
                                  std::size_t key_bytes) {
  std::vector<Item> items;
  for (std::size_t n = 0; n < keys.size(); ++n) {
    Item item(static_cast<std::size_t>(item_size), 0);
    std::memcpy(item.data(), keys[n].data(), std::min(key_bytes, keys[n].size()));
    // The input number, little-endian, in whatever bytes follow the key.
    for (std::size_t b = key_bytes; b < item.size() && b < key_bytes + 4; ++b) {
      item[b] = static_cast<std::uint8_t>(n >> (8 * (b - key_bytes)));
    }
    items.push_back(item);
  }
  return items;
}

std::vector<Item> random_items(std::size_t count, std::int16_t item_size, std::size_t key_bytes,
                               unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> letter('A', 'D');
  std::vector<std::string> keys(count);
  for (std::string& key : keys) {
    for (std::size_t n = 0; n < key_bytes; ++n) key.push_back(static_cast<char>(letter(random)));
  }
  return items_with_keys(keys, item_size, key_bytes);
}

std::vector<std::string> keys_of(const std::vector<Item>& items) {
  std::vector<std::string> keys;
  for (const Item& item : items) keys.emplace_back(item.begin(), item.begin() + steps.key_bytes);
  return keys;
}

void SortTest::SetUp() {
  steps = StepRecord{};
  platform::reset_program_records();
#ifdef ORVANE_FAULT_INJECTION
  platform::fault_reset();
#endif
  previous_ = std::filesystem::current_path();
  const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string("orvane-sort-") + info->test_suite_name() + "-" + info->name();
  std::replace(name.begin(), name.end(), '/', '_');
  // Two test trees may run the same test at once: the folder is this process's own.
  name += "-" + std::to_string(::getpid());
  scratch_ = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(scratch_);
  std::filesystem::create_directories(scratch_);
  std::filesystem::current_path(scratch_);
}

void SortTest::TearDown() {
#ifdef ORVANE_FAULT_INJECTION
  platform::fault_reset();
#endif
  platform::set_free_memory_units_for_test(-1);
  std::filesystem::current_path(previous_);
  std::filesystem::remove_all(scratch_);
}

RunOutcome SortTest::run(int units) {
  platform::set_free_memory_units_for_test(units);
  const int blocks_before = platform::memory_blocks_in_use();
  RunOutcome outcome;
  outcome.result = sort_run(steps.item_size, kTestSteps);
  outcome.blocks_left = platform::memory_blocks_in_use() - blocks_before;
  std::error_code ignored;
  outcome.work_file_left = std::filesystem::exists(kWorkFileName, ignored);
  return outcome;
}

void SortTest::expect_sorted_permutation() const {
  std::vector<Item> expected = steps.input;
  std::vector<Item> got = steps.output;
  std::sort(expected.begin(), expected.end());
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, expected) << "the output is not a permutation of the input";
  std::vector<std::string> keys = keys_of(steps.input);
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys_of(steps.output), keys) << "the output is not in key order";
}

}  // namespace test_support
