// The magnetic model: GeographicLib's MagneticModel over the shipped
// coefficient files, one instance for the program.
#include "navtool/geo/magnetic_model.h"

#include <GeographicLib/MagneticModel.hpp>

#include <memory>

#include "navtool/run/output_files.h"

namespace navtool {
namespace {

// The loaded model; empty until magnetic_model_load succeeds.
std::unique_ptr<GeographicLib::MagneticModel> loaded_model;

bool is_leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int days_in_month(int year, int month) {
  static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && is_leap(year) ? 29 : days[month - 1];
}

// The digits text[from, from + count) as a number, or -1 when one is no digit.
int digits_at(const std::string& text, std::size_t from, std::size_t count) {
  int value = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

bool magnetic_model_load(const std::string& dir, std::string& error) {
  loaded_model.reset();
  const std::string where = dir + "/" + magnetic_model_name + ".wmm";
  if (dir.empty()) {
    error = "no folder given for " + std::string(magnetic_model_name) + ".wmm";
    return false;
  }
  // Inputs of the command: no output may be written over them.
  note_input(where);
  note_input(where + ".cof");
  try {
    loaded_model = std::make_unique<GeographicLib::MagneticModel>(magnetic_model_name, dir);
  } catch (const std::exception& e) {  // GeographicErr, or bad_alloc on a corrupt size
    error = where + ": " + e.what();
    return false;
  }
  return true;
}

double magnetic_model_min_year() { return loaded_model->MinTime(); }
double magnetic_model_max_year() { return loaded_model->MaxTime(); }

double declination_deg(double lat_deg, double lon_deg, double decimal_year, double height_m) {
  double east = 0, north = 0, up = 0;
  (*loaded_model)(decimal_year, lat_deg, lon_deg, height_m, east, north, up);
  double horizontal = 0, total = 0, declination = 0, inclination = 0;
  GeographicLib::MagneticModel::FieldComponents(east, north, up, horizontal, total, declination,
                                                inclination);
  return declination;
}

bool decimal_year_of(const std::string& date, double& year) {
  if (date.size() != 10 || date[4] != '-' || date[7] != '-') return false;
  const int y = digits_at(date, 0, 4), m = digits_at(date, 5, 2), d = digits_at(date, 8, 2);
  if (y < 1000 || m < 1 || m > 12 || d < 1 || d > days_in_month(y, m)) return false;
  int day_of_year = d - 1;
  for (int month = 1; month < m; ++month) day_of_year += days_in_month(y, month);
  year = y + day_of_year / (is_leap(y) ? 366.0 : 365.0);
  return true;
}

}  // namespace navtool
