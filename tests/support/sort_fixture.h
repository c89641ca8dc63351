// The engine's tests drive sort_run through their own sort steps. A test
// item is item_size bytes: a key of key_bytes bytes (the only bytes
// item_less compares, as unsigned bytes) and then the item's input number,
// so that items with equal keys stay apart and a permutation can be seen.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "sort/sort_state.h"

namespace test_support {

using Item = std::vector<std::uint8_t>;

// What the test steps feed, and what they saw.
struct StepRecord {
  std::int16_t item_size = 75;
  std::size_t key_bytes = 24;
  std::vector<Item> input;   // items input_phase hands to sort_put, in order
  long extra_puts = 0;       // puts beyond input: copies of the last item
  std::vector<Item> output;  // items output_phase took with sort_get
  int input_calls = 0;
  int output_calls = 0;
  long puts_done = 0;                           // sort_put calls input_phase made
  std::int16_t error_after_input = 0;           // sort_error when the input step ended
  SortTransfers transfers_after_input;          // page moves the input step caused
  std::int16_t last_slot_page_after_input = 0;  // page the last slot holds then
  bool work_file_seen = false;                  // "SOWRK.$$$" existed during the output step
  std::uintmax_t work_file_size = 0;            // its size then
  std::string work_file_bytes;                  // and what it held
  bool check_page_table = false;  // item_less and sort_get look at page_slot each time
  long page_table_checks = 0;     // times page_slot was looked at
  long page_table_faults = 0;     // of them, times it was not the inverse of slot_page
};

extern StepRecord steps;

// The outcome of one run.
struct RunOutcome {
  std::int16_t result = -1;
  int blocks_left = 0;          // memory blocks the run did not give back
  bool work_file_left = false;  // a "SOWRK.$$$" remains after the run
};

// Items with the given keys, numbered in order.
std::vector<Item> items_with_keys(const std::vector<std::string>& keys, std::int16_t item_size,
                                  std::size_t key_bytes);

// count items with random keys over a small alphabet (many equal keys).
std::vector<Item> random_items(std::size_t count, std::int16_t item_size, std::size_t key_bytes,
                               unsigned seed);

// The keys of items, each as a string.
std::vector<std::string> keys_of(const std::vector<Item>& items);

// Each test starts in an empty scratch folder as current directory, with
// the steps cleared, no planned fault and the free figure given.
class SortTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs the engine with the figure in 16-byte units over steps.input.
  RunOutcome run(int units);

  // Expects steps.output to be steps.input put in order by key.
  void expect_sorted_permutation() const;

  std::filesystem::path scratch_;
  std::filesystem::path previous_;
};

}  // namespace test_support
