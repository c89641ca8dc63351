// The sort engine on 75-byte items with random 24-character keys: with the
// largest free figure (9,526 items fit the 11 slots of 866 items) and with
// smaller figures, so the runs either stay in memory or page through the
// work file. Reports items per second and the pages moved per run. Runs in
// the current directory, where the work file is made.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "platform/memory.h"
#include "sort/sort_engine.h"
#include "sort/sort_state.h"
#include "sort/sort_steps.h"

namespace {

// The item as the program sorts it: a 50-byte record, then its key as a
// count byte and 24 characters.
constexpr std::int16_t kItemBytes = 75;
constexpr std::size_t kKeyAt = 50;
constexpr std::size_t kKeyChars = 24;

struct BenchInput {
  std::vector<std::uint8_t> items;  // the items back to back
  std::size_t count = 0;            // how many of them the input step puts
  std::uint64_t checksum = 0;       // of the delivered items, so none is skipped
};

BenchInput bench;

void make_items(std::size_t count) {
  std::mt19937 random(42);
  std::uniform_int_distribution<int> letter('A', 'Z');
  bench.items.assign(count * kItemBytes, 0);
  for (std::size_t n = 0; n < count; ++n) {
    std::uint8_t* item = bench.items.data() + n * kItemBytes;
    for (std::size_t b = 0; b < kKeyAt; ++b) item[b] = static_cast<std::uint8_t>(n + b);
    item[kKeyAt] = kKeyChars;
    for (std::size_t c = 1; c <= kKeyChars; ++c) {
      item[kKeyAt + c] = static_cast<std::uint8_t>(letter(random));
    }
  }
  bench.count = count;
}

void input_phase() {
  for (std::size_t n = 0; n < bench.count; ++n) sort_put(bench.items.data() + n * kItemBytes);
}

bool item_less(const std::uint8_t* first, const std::uint8_t* second) {
  const std::uint8_t* a = first + kKeyAt;
  const std::uint8_t* b = second + kKeyAt;
  const int common = std::memcmp(a + 1, b + 1, a[0] < b[0] ? a[0] : b[0]);
  return common < 0 || (common == 0 && a[0] < b[0]);
}

void output_phase() {
  std::uint8_t item[kItemBytes];
  while (!sort_done()) {
    sort_get(item);
    bench.checksum += item[kKeyAt + 1];
  }
}

constexpr SortSteps kBenchSteps = sort_steps_of<input_phase, item_less, output_phase>;

// Runs: {items, free figure in 16-byte units}.
void BM_SortRun(benchmark::State& state) {
  make_items(static_cast<std::size_t>(state.range(0)));
  platform::set_free_memory_units_for_test(static_cast<int>(state.range(1)));
  std::uint64_t written = 0;
  std::uint64_t read = 0;
  for (auto _ : state) {
    const std::int16_t result = sort_run(kItemBytes, kBenchSteps);
    if (result != 0) {
      state.SkipWithError("the sort failed");
      break;
    }
    written += sort_transfers.pages_written;
    read += sort_transfers.pages_read;
  }
  benchmark::DoNotOptimize(bench.checksum);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["held"] = sort_state.slot_count * sort_state.items_per_page;
  state.counters["pages_written"] =
      benchmark::Counter(static_cast<double>(written), benchmark::Counter::kAvgIterations);
  state.counters["pages_read"] =
      benchmark::Counter(static_cast<double>(read), benchmark::Counter::kAvgIterations);
  platform::set_free_memory_units_for_test(-1);
}

BENCHMARK(BM_SortRun)
    ->ArgNames({"items", "units"})
    ->Args({32767, 65535})  // the most items, the largest figure: pages
    ->Args({9526, 65535})   // as many as the largest figure holds in memory
    ->Args({9527, 65535})   // one more: the work file is made
    ->Args({32767, 6250})   // 100,000 bytes: 1,290 items held, much paging
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
