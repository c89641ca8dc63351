// The listing line: list_record on the screen, on the printer and to
// nowhere, and the fixed-point text of the reals it formats. The console
// and the printer write to /dev/null while a benchmark runs. Reports lines
// (or numbers) per second.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>
#include <cstdlib>
#include <vector>

#include "bench/bench_navaids.h"
#include "platform/console.h"
#include "platform/printer.h"
#include "records/real_text.h"
#include "session/listing.h"
#include "session/program_state.h"

namespace {

constexpr std::size_t kRecords = 4096;  // a power of two: n & (kRecords - 1) walks round

const std::vector<NavaidRecord>& records() {
  static const std::vector<NavaidRecord> all = bench::sample_records(kRecords);
  return all;
}

// Standard output pointed at /dev/null, and back, around a timed loop.
struct QuietOutput {
  int saved = -1;
};

QuietOutput quiet_begin() {
  platform::console_flush();
  QuietOutput q;
  q.saved = ::dup(STDOUT_FILENO);
  const int null = ::open("/dev/null", O_WRONLY);
  ::dup2(null, STDOUT_FILENO);
  ::close(null);
  return q;
}

void quiet_end(QuietOutput& q) {
  platform::console_flush();
  platform::printer_flush();
  ::dup2(q.saved, STDOUT_FILENO);
  ::close(q.saved);
}

void BM_ListRecord(benchmark::State& state, char target, char status) {
  const auto& all = records();
  program_state.listing_target = target;
  program_state.record_status = status;
  program_state.printer_lines = 100;
  QuietOutput q = quiet_begin();
  std::size_t n = 0;
  for (auto _ : state) list_record(all[n++ & (kRecords - 1)]);
  quiet_end(q);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_ListRecord, screen, 'S', ' ');
BENCHMARK_CAPTURE(BM_ListRecord, screen_copied, 'S', 'C');
BENCHMARK_CAPTURE(BM_ListRecord, printer, 'P', ' ');
BENCHMARK_CAPTURE(BM_ListRecord, none, 'N', ' ');

// The reals of a listing line: frequency and minutes with one decimal,
// variation with none.
void BM_FormatFixed(benchmark::State& state, std::size_t offset, int decimals, int width) {
  const auto& all = records();
  char out[kFixedTextMax];
  std::size_t n = 0;
  for (auto _ : state) {
    const double value = packed_real_value(record_real(all[n++ & (kRecords - 1)], offset));
    benchmark::DoNotOptimize(format_fixed(value, decimals, width, ' ', out));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_FormatFixed, frequency, record_field::kFrequency, 1, 5);
BENCHMARK_CAPTURE(BM_FormatFixed, lat_minutes, record_field::kLatMinutes, 1, 4);
BENCHMARK_CAPTURE(BM_FormatFixed, variation, record_field::kVariation, 0, 3);

}  // namespace

int main(int argc, char** argv) {
  ::setenv("ORVANE_PRINTER", "/dev/null", 1);  // before the first printed character
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
