// The magnetic model: GeographicLib's MagneticModel over the shipped
// coefficient files, one instance for the program, and the sum of one date
// that an import evaluates for each of its records.
//
// The field is linear in the coefficients: the model's two sums at each
// position (of the coefficients at the epoch and of their yearly change,
// then added as field + t x change) are one sum of the date's coefficients
// (coefficient + t x change), made once for the date. Half the work, and
// the same field to within the last bits of a double, far below the tenth
// of a degree a record stores.
#include "navtool/geo/magnetic_model.h"

#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/MagneticModel.hpp>
#include <GeographicLib/SphericalEngine.hpp>
#include <GeographicLib/SphericalHarmonic.hpp>
#include <GeographicLib/Utility.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <memory>
#include <vector>

#include "navtool/run/output_files.h"

namespace navtool {
namespace {

// What the sum of a date is made from: the model's metadata and its sets of
// coefficients, as the model itself reads them from the same files.
struct ModelTerms {
  double radius = 0;       // the sums' reference radius, metres
  double epoch = 0;        // the first set's year
  double delta_epoch = 1;  // the years between two sets of a model of several
  int models = 1;          // sets at epochs; one more set follows them (the change)
  int constants = 0;       // 0 or 1: a set that does not change with the date
  GeographicLib::SphericalHarmonic::normalization norm = GeographicLib::SphericalHarmonic::SCHMIDT;
  int degree = 0, order = 0;                // every set's, the same for all
  std::vector<std::vector<double>> cosine;  // each set's cosine coefficients
  std::vector<std::vector<double>> sine;    // each set's sine coefficients
};

// The sum of one date: its coefficients and GeographicLib's sum over them.
struct DateSum {
  double year = std::nan("");  // the date it is made for; NaN for none
  std::vector<double> cosine;  // the date's coefficients, which sum points into
  std::vector<double> sine;
  GeographicLib::SphericalHarmonic sum;
};

struct MagneticState {
  std::unique_ptr<GeographicLib::MagneticModel> model;  // empty until a load succeeds
  bool one_sum = false;  // terms hold the model: the date's sum stands for it
  ModelTerms terms;
  DateSum date;
  std::vector<double> rotation = std::vector<double>(9);  // the last position's, kept: no
                                                          // allocation a call
};

// The program's magnetic model.
MagneticState magnetic;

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

// The metadata of the model's .wmm file that the sums want, read as the
// model reads it; false when a number is not one.
bool read_terms_metadata(const std::string& path, ModelTerms& terms) {
  std::ifstream in(path);
  std::string line, key, value;
  std::getline(in, line);  // the signature, which the model has checked
  try {
    while (std::getline(in, line)) {
      if (!GeographicLib::Utility::ParseLine(line, key, value)) continue;
      if (key == "Radius")
        terms.radius = GeographicLib::Utility::val<double>(value);
      else if (key == "Epoch")
        terms.epoch = GeographicLib::Utility::val<double>(value);
      else if (key == "DeltaEpoch")
        terms.delta_epoch = GeographicLib::Utility::val<double>(value);
      else if (key == "NumModels")
        terms.models = GeographicLib::Utility::val<int>(value);
      else if (key == "NumConstants")
        terms.constants = GeographicLib::Utility::val<int>(value);
      else if (key == "Normalization")
        terms.norm = value == "FULL" || value == "Full" || value == "full"
                         ? GeographicLib::SphericalHarmonic::FULL
                         : GeographicLib::SphericalHarmonic::SCHMIDT;
    }
  } catch (const std::exception&) {
    return false;
  }
  if (!(terms.delta_epoch > 0)) terms.delta_epoch = 1;  // the model's own default
  return in.eof();
}

// Reads into terms what the model at where (.wmm and .wmm.cof) is made of;
// false when its sets differ in degree or order (the date's sum then is not
// made, and each position takes the model's own two sums).
bool read_terms(const std::string& where, ModelTerms& terms) {
  terms = ModelTerms{};
  if (!read_terms_metadata(where, terms)) return false;
  std::ifstream in(where + ".cof", std::ios::binary);
  std::array<char, 8> id{};
  in.read(id.data(), id.size());
  const int sets = terms.models + 1 + terms.constants;
  terms.cosine.resize(sets);
  terms.sine.resize(sets);
  try {
    for (int i = 0; i < sets; ++i) {
      int degree = 0, order = 0;
      GeographicLib::SphericalEngine::coeff::readcoeffs(in, degree, order, terms.cosine[i],
                                                        terms.sine[i]);
      if (i == 0) terms.degree = degree, terms.order = order;
      if (degree != terms.degree || order != terms.order) return false;
    }
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

// Makes the sum of the decimal year, as the model adds its sets for it:
// within a model of several, the two sets the year lies between; before the
// first or after the last, the nearest set and the change beside it; and
// the constant set where there is one.
void make_date_sum(double year) {
  const ModelTerms& terms = magnetic.terms;
  DateSum& date = magnetic.date;
  double t = year - terms.epoch;
  const int n =
      std::max(std::min(static_cast<int>(std::floor(t / terms.delta_epoch)), terms.models - 1), 0);
  const bool interpolate = n + 1 < terms.models;
  t -= n * terms.delta_epoch;
  const auto add = [&](const std::vector<std::vector<double>>& sets, std::vector<double>& out) {
    out = sets[n];
    for (std::size_t k = 0; k < out.size(); ++k) {
      const double change =
          interpolate ? (sets[n + 1][k] - sets[n][k]) / terms.delta_epoch : sets[n + 1][k];
      out[k] += t * change + (terms.constants != 0 ? sets[terms.models + 1][k] : 0.0);
    }
  };
  add(terms.cosine, date.cosine);
  add(terms.sine, date.sine);
  date.sum = GeographicLib::SphericalHarmonic(date.cosine, date.sine, terms.degree, terms.degree,
                                              terms.order, terms.radius, terms.norm);
  date.year = year;
}

}  // namespace

bool magnetic_model_load(const std::string& dir, std::string& error) {
  magnetic = MagneticState{};
  const std::string where = dir + "/" + magnetic_model_name + ".wmm";
  if (dir.empty()) {
    error = "no folder given for " + std::string(magnetic_model_name) + ".wmm";
    return false;
  }
  // Inputs of the command: no output may be written over them.
  note_input(where);
  note_input(where + ".cof");
  try {
    magnetic.model = std::make_unique<GeographicLib::MagneticModel>(magnetic_model_name, dir);
  } catch (const std::exception& e) {  // GeographicErr, or bad_alloc on a corrupt size
    error = where + ": " + e.what();
    return false;
  }
  // The files the model has read and checked, read again for their terms.
  magnetic.one_sum = read_terms(where, magnetic.terms);
  return true;
}

double magnetic_model_min_year() { return magnetic.model->MinTime(); }
double magnetic_model_max_year() { return magnetic.model->MaxTime(); }

double declination_deg(double lat_deg, double lon_deg, double decimal_year, double height_m) {
  double east = 0, north = 0, up = 0;
  if (magnetic.one_sum) {
    if (decimal_year != magnetic.date.year) make_date_sum(decimal_year);
    // As the model goes: the geocentric position and the rotation to east,
    // north and up at it; the field, minus the radius times the gradient.
    std::vector<double>& rotation = magnetic.rotation;
    double x = 0, y = 0, z = 0, gx = 0, gy = 0, gz = 0;
    GeographicLib::Geocentric::WGS84().Forward(lat_deg, lon_deg, height_m, x, y, z, rotation);
    magnetic.date.sum(x, y, z, gx, gy, gz);
    const double a = magnetic.terms.radius;
    gx *= -a, gy *= -a, gz *= -a;
    east = rotation[0] * gx + rotation[3] * gy + rotation[6] * gz;
    north = rotation[1] * gx + rotation[4] * gy + rotation[7] * gz;
    up = rotation[2] * gx + rotation[5] * gy + rotation[8] * gz;
  } else {
    (*magnetic.model)(decimal_year, lat_deg, lon_deg, height_m, east, north, up);
  }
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
