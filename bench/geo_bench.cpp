// navtool's regions and magnetic model on the data files it ships: the
// load of the region outlines, and the region and the declination of the
// 27,000 positions of a world navaid list (the positions of the sample
// CSVs of examples/, taken round again until there are as many). Reports
// positions per second.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "navtool/geo/data_files.h"
#include "navtool/geo/magnetic_model.h"
#include "navtool/geo/regions.h"

namespace {

constexpr std::size_t kPositions = 27000;

// The lat and lon columns (the fifth and sixth) of the sample CSVs.
const std::vector<std::pair<double, double>>& positions() {
  static const std::vector<std::pair<double, double>> all = [] {
    std::vector<std::pair<double, double>> read;
    for (const char* name : {"master.csv", "world.csv"}) {
      std::ifstream file(std::string(ORVANE_SOURCE_DIR "/examples/") + name);
      std::string line;
      std::getline(file, line);
      while (std::getline(file, line)) {
        const std::size_t close = line.rfind('"');  // after the quoted name
        const std::size_t comma = line.find(',', close + 2);
        read.emplace_back(std::stod(line.substr(close + 2)), std::stod(line.substr(comma + 1)));
      }
    }
    std::vector<std::pair<double, double>> out;
    while (!read.empty() && out.size() < kPositions) out.push_back(read[out.size() % read.size()]);
    return out;
  }();
  return all;
}

std::string data_path(const char* name) {
  std::string error;
  const std::string path = navtool::data_file_path("", name, error);
  if (path.empty()) throw std::runtime_error(error);
  return path;
}

// The binary form, mapped, and the GeoJSON it is made from, parsed and indexed.
void BM_RegionsLoad(benchmark::State& state, const char* name) {
  const std::string path = data_path(name);
  std::string error;
  for (auto _ : state)
    if (!navtool::regions_load(path, error)) state.SkipWithError(error.c_str());
}
BENCHMARK_CAPTURE(BM_RegionsLoad, binary, navtool::regions_binary_file_name)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RegionsLoad, geojson, navtool::regions_file_name)
    ->Unit(benchmark::kMillisecond);

void BM_RegionOf27000(benchmark::State& state) {
  std::string error;
  if (!navtool::regions_load(data_path(navtool::regions_binary_file_name), error))
    state.SkipWithError(error.c_str());
  const auto& all = positions();
  for (auto _ : state)
    for (const auto& [lat, lon] : all) benchmark::DoNotOptimize(navtool::region_of(lat, lon));
  state.SetItemsProcessed(state.iterations() * all.size());
}
BENCHMARK(BM_RegionOf27000)->Unit(benchmark::kMillisecond);

void BM_Declination27000(benchmark::State& state) {
  std::string error;
  if (!navtool::magnetic_model_load(data_path(navtool::magnetic_folder_name), error))
    state.SkipWithError(error.c_str());
  const auto& all = positions();
  for (auto _ : state)
    for (const auto& [lat, lon] : all)
      benchmark::DoNotOptimize(navtool::declination_deg(lat, lon, 2026.0));
  state.SetItemsProcessed(state.iterations() * all.size());
}
BENCHMARK(BM_Declination27000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
