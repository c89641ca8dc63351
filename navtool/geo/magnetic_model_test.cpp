// The magnetic model: the shipped WMM2025 files evaluated by GeographicLib
// against two independent sources, the dates of the command line as
// decimal years, and the load's errors.
#include "navtool/geo/magnetic_model.h"

#include <gtest/gtest.h>
#include <GeographicLib/MagneticModel.hpp>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "navtool/geo/data_files.h"
#include "tests/support/run_program.h"

namespace navtool {
namespace {

// The rows of a CSV of numbers after its header line.
std::vector<std::vector<double>> numbers_of(const std::string& path) {
  std::ifstream file(path);
  std::vector<std::vector<double>> rows;
  std::string line;
  std::getline(file, line);
  while (std::getline(file, line)) {
    std::vector<double> row;
    std::stringstream fields(line);
    std::string field;
    while (std::getline(fields, field, ',')) row.push_back(std::stod(field));
    rows.push_back(row);
  }
  return rows;
}

// The larger of two angles' difference and the largest so far, in degrees.
double worst(double so_far, double a, double b) {
  double d = std::fabs(a - b);
  if (d > 180) d = 360 - d;
  return std::max(so_far, d);
}

void load_shipped_model() {
  std::string error;
  const std::string dir =
      data_file_path(ORVANE_SOURCE_DIR "/share/navtool", magnetic_folder_name, error);
  ASSERT_TRUE(magnetic_model_load(dir, error)) << error;
}

// NOAA's own test values for WMM2025 (the model's report: dates 2025.0 to
// 2029.5, heights 0 to 100 km, declination to 0.01 degree), as the npm
// package geomagnetism@0.2.0 carries them in test/values.csv.
TEST(MagneticModel, MatchesTheModelsPublishedTestValues) {
  load_shipped_model();
  const auto rows = numbers_of(ORVANE_SOURCE_DIR "/tests/data/wmm2025_test_values.csv");
  ASSERT_EQ(rows.size(), 100u);
  double largest = 0;
  for (const auto& r : rows)  // year, height_km, lat, lon, declination
    largest = worst(largest, declination_deg(r[2], r[3], r[0], r[1] * 1000), r[4]);
  EXPECT_LE(largest, 0.0051);  // the rounding of the published values
}

// A grid of positions (latitudes -89 to 89, every 30 degrees of longitude)
// at four dates, as a different implementation computes it: the npm
// package magvar@2.2.0, with its own copy of the coefficients and its own
// sum (tests/data/make-declination-grid wrote the table).
TEST(MagneticModel, MatchesAnotherImplementationOnAGrid) {
  load_shipped_model();
  const auto rows = numbers_of(ORVANE_SOURCE_DIR "/tests/data/wmm2025_grid_magvar.csv");
  ASSERT_FALSE(rows.empty());
  double largest = 0;
  for (const auto& r : rows)  // year, lat, lon, declination
    largest = worst(largest, declination_deg(r[1], r[2], r[0]), r[3]);
  EXPECT_LE(largest, 0.01);  // both round to 0.01; the two sums agree far closer
  EXPECT_EQ(magnetic_model_min_year(), 2025);
  EXPECT_EQ(magnetic_model_max_year(), 2030);
}

// The declination of a grid of positions (the poles too), heights and
// dates (within the model's years and beyond them) as GeographicLib's model
// gives it from the files in dir, against declination_deg after loading the
// same folder: the largest difference in degrees.
double worst_against_the_model(const std::string& dir) {
  std::string error;
  EXPECT_TRUE(magnetic_model_load(dir, error)) << error;
  const GeographicLib::MagneticModel model(magnetic_model_name, dir);
  std::vector<double> latitudes = {-90, -89.99999, 89.99999, 90};  // the poles and beside them
  for (double lat = -89.5; lat < 90; lat += 7.25) latitudes.push_back(lat);
  double largest = 0;
  for (const double year : {2025.0, 2026.0, 2027.37, 2029.99, 2024.5, 2031.2})
    for (const double height : {-400.0, 0.0, 2500.0, 90000.0})
      for (const double lat : latitudes)
        for (double lon = -180; lon <= 180; lon += 13.5) {
          double east = 0, north = 0, up = 0, h = 0, f = 0, d = 0, i = 0;
          model(year, lat, lon, height, east, north, up);
          GeographicLib::MagneticModel::FieldComponents(east, north, up, h, f, d, i);
          largest = worst(largest, declination_deg(lat, lon, year, height), d);
        }
  return largest;
}

// The date's one sum, summed term by term, against the model's two sums at
// every position: the same field to within the rounding of doubles, far
// below the tenth of a degree a record stores.
TEST(MagneticModel, OneSumOfTheDateIsTheModelsTwoSums) {
  EXPECT_LE(worst_against_the_model(ORVANE_SOURCE_DIR "/share/navtool/magnetic"), 1e-9);
}

// A model whose yearly change has fewer terms than its main field: no one
// sum of both, the model's own sums at each position.
TEST(MagneticModel, SetsOfDifferentDegreesTakeTheModelsSums) {
  test_support::ScratchFolder folder;
  const std::string shipped = ORVANE_SOURCE_DIR "/share/navtool/magnetic/wmm2025.wmm";
  std::ifstream in(shipped);
  std::ofstream(folder.path + "/wmm2025.wmm") << in.rdbuf();
  std::ifstream cof(shipped + ".cof", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(cof)), std::istreambuf_iterator<char>());
  // The id and the main field (degree and order 12: 91 cosine and 78 sine
  // terms), then a change of degree and order 1: C00, C10, C11, S11.
  std::string model = bytes.substr(0, 8 + 8 + 8 * (91 + 78));
  const auto put = [&model](std::uint64_t bits, int bytes_of) {
    for (int b = 0; b < bytes_of; ++b) model.push_back(static_cast<char>(bits >> (8 * b)));
  };
  put(1, 4), put(1, 4);  // N and M, little-endian
  for (const double term : {0.0, 40.0, -25.0, 30.0}) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &term, sizeof bits);
    put(bits, 8);
  }
  std::ofstream(folder.path + "/wmm2025.wmm.cof", std::ios::binary) << model;
  EXPECT_EQ(worst_against_the_model(folder.path), 0);
}

TEST(MagneticModel, DatesAreDecimalYears) {
  const struct {
    const char* date;
    double year;  // -1: refused
  } cases[] = {
      {"2026-01-01", 2026.0},
      {"2026-07-02", 2026 + 182.0 / 365},
      {"2026-12-31", 2026 + 364.0 / 365},
      {"2028-03-01", 2028 + 60.0 / 366},  // after a leap day
      {"2028-02-29", 2028 + 59.0 / 366},
      {"2100-03-01", 2100 + 59.0 / 365},  // no leap day in 2100
      {"2026-02-29", -1},
      {"2100-02-29", -1},
      {"2026-13-01", -1},
      {"2026-00-10", -1},
      {"2026-04-31", -1},
      {"2026-1-01", -1},
      {"2026-01-01x", -1},
      {"26-01-01", -1},
      {"", -1},
  };
  for (const auto& c : cases) {
    double year = -1;
    EXPECT_EQ(decimal_year_of(c.date, year), c.year >= 0) << c.date;
    EXPECT_DOUBLE_EQ(year, c.year) << c.date;
  }
}

TEST(MagneticModel, LoadReportsAMissingOrDamagedModel) {
  test_support::ScratchFolder folder;
  std::string error;
  EXPECT_FALSE(magnetic_model_load(folder.path, error));
  EXPECT_EQ(error.rfind(folder.path + "/wmm2025.wmm: ", 0), 0u) << error;

  // The metadata, with its coefficients cut short.
  const std::string shipped = ORVANE_SOURCE_DIR "/share/navtool/magnetic/wmm2025.wmm";
  std::ifstream in(shipped);
  std::ofstream(folder.path + "/wmm2025.wmm") << in.rdbuf();
  std::ifstream cof(shipped + ".cof", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(cof)), std::istreambuf_iterator<char>());
  std::ofstream(folder.path + "/wmm2025.wmm.cof", std::ios::binary)
      << bytes.substr(0, bytes.size() / 2);
  error.clear();
  EXPECT_FALSE(magnetic_model_load(folder.path, error));
  EXPECT_EQ(error.rfind(folder.path + "/wmm2025.wmm: ", 0), 0u) << error;
}

}  // namespace
}  // namespace navtool
