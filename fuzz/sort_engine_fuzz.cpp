// The sort engine alone, with steps of its own: items of any size and
// bytes, keys of any length within them, and any memory figure, often so
// small that the pages swap through the work file. A run that succeeds
// hands back a permutation of its input in key order, leaves no work file
// and gives back all its memory; a size below 2 is result 8, a figure too
// small for a page result 3, and neither calls a step.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/memory.h"
#include "sort/sort_engine.h"
#include "sort/sort_state.h"
#include "sort/sort_steps.h"

namespace {

using Item = std::vector<std::uint8_t>;

// What the steps feed and what they saw, for one run.
struct FuzzSteps {
  std::size_t key_bytes = 1;
  std::vector<Item> input;
  std::vector<Item> output;
  int input_calls = 0;
  int output_calls = 0;
};

FuzzSteps steps;

void input_phase() {
  ++steps.input_calls;
  for (const Item& item : steps.input) sort_put(item.data());
}

bool item_less(const std::uint8_t* first, const std::uint8_t* second) {
  return std::memcmp(first, second, steps.key_bytes) < 0;
}

void output_phase() {
  ++steps.output_calls;
  Item item(static_cast<std::size_t>(sort_state.item_size));
  while (!sort_done()) {
    sort_get(item.data());
    if (sort_state.sort_error == 0) steps.output.push_back(item);
  }
}

constexpr SortSteps kFuzzSteps = sort_steps_of<input_phase, item_less, output_phase>;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::enter_scratch_world();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size < 4) return 0;
  const auto item_size = static_cast<std::int16_t>(static_cast<std::int8_t>(bytes[0]));
  // Mostly a small figure (pages of a few items, swapped through the work
  // file), otherwise any 16-bit figure.
  const int units = (bytes[1] & 0x80) != 0 ? bytes[2] | (bytes[3] << 8) : 150 + bytes[2] * 2;
  steps = FuzzSteps{};
  if (item_size >= 2) {
    steps.key_bytes = 1 + bytes[3] % static_cast<std::size_t>(item_size);
    for (std::size_t at = 4; at + static_cast<std::size_t>(item_size) <= size; at += item_size)
      steps.input.emplace_back(bytes + at, bytes + at + item_size);
  }
  platform::set_free_memory_units_for_test(units);
  const int blocks_before = platform::memory_blocks_in_use();
  const std::int16_t result = sort_run(item_size, kFuzzSteps);

  fuzz::check(platform::memory_blocks_in_use() == blocks_before, "all memory given back");
  fuzz::check(!fuzz::file_exists(kWorkFileName), "no work file left");
  if (item_size < 2) {
    fuzz::check(result == kSortBadItemSize, "a size below 2 is result 8");
    fuzz::check(steps.input_calls == 0, "result 8 calls no step");
    return 0;
  }
  if (result == kSortNoMemory) {
    fuzz::check(steps.input_calls == 0 && steps.output_calls == 0, "result 3 calls no step");
    return 0;
  }
  fuzz::check(result == kSortOk, "the run succeeds");
  fuzz::check(steps.input_calls == 1 && steps.output_calls == 1, "each step called once");
  fuzz::check(steps.output.size() == steps.input.size(), "every item comes back");
  for (std::size_t i = 1; i < steps.output.size(); ++i)
    fuzz::check(!item_less(steps.output[i].data(), steps.output[i - 1].data()), "key order");
  std::sort(steps.input.begin(), steps.input.end());
  std::sort(steps.output.begin(), steps.output.end());
  fuzz::check(steps.output == steps.input, "a permutation of the input");
  return 0;
}
