// The sort key builder and the key comparison on realistic records: build_key
// under S and L with several field lines and under U, the position text
// alone, and item_less on the keys of the F,S,L sort. Reports items per
// second.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/bench_navaids.h"
#include "commands/field_letters.h"
#include "commands/sort_item.h"
#include "commands/sort_job.h"
#include "commands/sort_key.h"
#include "commands/sort_phases.h"

namespace {

constexpr std::size_t kRecords = 4096;  // a power of two: n & (kRecords - 1) walks round

const std::vector<NavaidRecord>& records() {
  static const std::vector<NavaidRecord> all = bench::sample_records(kRecords);
  return all;
}

// current_item as the input phase fills it: the record with its first type.
void fill_current_item(const NavaidRecord& rec) {
  std::memcpy(current_item.bytes.data(), rec.bytes.data(), kRecordBytes);
  current_item.bytes[record_field::kFacilityType + 1] = ' ';
}

void BM_BuildKey(benchmark::State& state, SortKind kind, const char* fields) {
  const auto& all = records();
  sort_job.kind = kind;
  sort_job.fields = field_letters_of(fields);
  std::size_t n = 0;
  for (auto _ : state) {
    fill_current_item(all[n++ & (kRecords - 1)]);
    build_key();
    benchmark::DoNotOptimize(current_item.bytes.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_BuildKey, S_FSL, SortKind::kSort, "FSL");
BENCHMARK_CAPTURE(BM_BuildKey, S_I, SortKind::kSort, "I");
BENCHMARK_CAPTURE(BM_BuildKey, L_L, SortKind::kList, "L");
BENCHMARK_CAPTURE(BM_BuildKey, L_S, SortKind::kList, "S");
BENCHMARK_CAPTURE(BM_BuildKey, U, SortKind::kUpdateFirst, "");

void BM_PositionText(benchmark::State& state) {
  const auto& all = records();
  std::size_t n = 0;
  for (auto _ : state) {
    const NavaidRecord& rec = all[n++ & (kRecords - 1)];
    auto text = position_text(record_int16(rec, record_field::kLatDegrees),
                              record_real(rec, record_field::kLatMinutes));
    benchmark::DoNotOptimize(text);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PositionText);

// Pairs of items keyed by field line: neighbours in the table, so the
// comparison meets keys that differ early and late alike.
void BM_ItemLess(benchmark::State& state, const char* fields) {
  const auto& all = records();
  sort_job.kind = SortKind::kSort;
  sort_job.fields = field_letters_of(fields);
  std::vector<SortItem> items(kRecords);
  for (std::size_t i = 0; i < kRecords; ++i) {
    fill_current_item(all[i]);
    build_key();
    items[i] = current_item;
  }
  std::size_t n = 0;
  for (auto _ : state) {
    const std::size_t a = n++ & (kRecords - 1);
    const bool less =
        item_less(items[a].bytes.data(), items[(a + 1) & (kRecords - 1)].bytes.data());
    benchmark::DoNotOptimize(less);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_ItemLess, FSL, "FSL");
BENCHMARK_CAPTURE(BM_ItemLess, F, "F");
BENCHMARK_CAPTURE(BM_ItemLess, I, "I");

}  // namespace

BENCHMARK_MAIN();
