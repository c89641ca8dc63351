// The magnetic model: GeographicLib's MagneticModel over the shipped
// coefficient files, one instance for the program, and the sum of one date
// that an import evaluates for each of its records.
//
// The field is linear in the coefficients: the model's two sums at each
// position (of the coefficients at the epoch and of their yearly change,
// then added as field + t x change) are one sum of the date's coefficients
// (coefficient + t x change), made once for the date. That one sum is
// summed here term by term, the Schmidt semi-normalised Legendre functions
// and their derivatives from their recursions in degree: a quarter of the
// work of the model's own sums, and the same field to within the last bits
// of a double, far below the tenth of a degree a record stores.
#include "navtool/geo/magnetic_model.h"

#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/MagneticModel.hpp>
#include <GeographicLib/SphericalEngine.hpp>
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
  double radius = 0;          // the sums' reference radius, metres
  double epoch = 0;           // the first set's year
  double delta_epoch = 1;     // the years between two sets of a model of several
  int models = 1;             // sets at epochs; one more set follows them (the change)
  int constants = 0;          // 0 or 1: a set that does not change with the date
  bool schmidt = true;        // Schmidt semi-normalised (else fully normalised)
  int degree = 0, order = 0;  // every set's, the same for all
  std::vector<std::vector<double>> cosine;  // each set's cosine coefficients C(n, m), by
                                            // order m, then degree n from m (the files' order)
  std::vector<std::vector<double>> sine;    // each set's sine coefficients S(n, m), m from 1
};

// The sum of one date: its coefficients, and the factors of the recursion
// in degree of the Legendre functions, in the coefficients' order.
struct DateSum {
  double year = std::nan("");           // the date it is made for; NaN for none
  std::vector<double> cosine;           // the date's C(n, m)
  std::vector<double> sine;             // the date's S(n, m)
  std::vector<double> from_one_before;  // P(n, m) = this x cos(theta) x P(n - 1, m)
  std::vector<double> from_two_before;  //   - this x P(n - 2, m), for n > m
  std::vector<double> from_sectoral;    // by m: P(m, m) = this x sin(theta) x P(m - 1, m - 1)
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

// The highest degree the date's sum takes; a model of more keeps its own
// sums.
constexpr int kMostDegree = 60;

// Where C(n, m) lies among the cosine coefficients of degree degree, by
// order, then degree from m; S(n, m) lies degree + 1 before it among the
// sine coefficients.
std::size_t cosine_index(int degree, int n, int m) {
  return static_cast<std::size_t>(m * (degree + 1) - m * (m - 1) / 2 + (n - m));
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
        terms.schmidt = !(value == "FULL" || value == "Full" || value == "full");
    }
  } catch (const std::exception&) {
    return false;
  }
  if (!(terms.delta_epoch > 0)) terms.delta_epoch = 1;  // the model's own default
  return in.eof();
}

// Reads into terms what the model at where (.wmm and .wmm.cof) is made of;
// false when its sets differ in degree or order, or are fully normalised
// (the date's sum then is not made, and each position takes the model's own
// two sums).
bool read_terms(const std::string& where, ModelTerms& terms) {
  terms = ModelTerms{};
  if (!read_terms_metadata(where, terms) || !terms.schmidt) return false;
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
      if (degree != terms.degree || order != terms.order || degree > kMostDegree) return false;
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
  const int degree = terms.degree;
  date.from_one_before.assign(date.cosine.size(), 0);
  date.from_two_before.assign(date.cosine.size(), 0);
  date.from_sectoral.assign(static_cast<std::size_t>(terms.order) + 1, 1);
  for (int m = 0; m <= terms.order; ++m) {
    if (m >= 2) date.from_sectoral[m] = std::sqrt((2.0 * m - 1) / (2.0 * m));
    for (int n = m + 1; n <= degree; ++n) {
      const std::size_t k = cosine_index(degree, n, m);
      const double nm = std::sqrt(static_cast<double>(n * n - m * m));
      date.from_one_before[k] = (2.0 * n - 1) / nm;
      date.from_two_before[k] = std::sqrt(static_cast<double>((n - 1) * (n - 1) - m * m)) / nm;
    }
  }
  date.year = year;
}

// The field of the date's sum at the geocentric position (x, y, z), in the
// same axes: minus the gradient of the potential
//   a sum over n, m of (a/r)^(n+1) (C(n, m) cos m lambda + S(n, m) sin m lambda) P(n, m)(cos theta)
// at radius r, colatitude theta and longitude lambda, as the model's own
// sums give it. REQUIRES: the position off the polar axis.
void date_field(double x, double y, double z, double& bx, double& by, double& bz) {
  const ModelTerms& terms = magnetic.terms;
  const DateSum& date = magnetic.date;
  const int degree = terms.degree;
  const double p = std::hypot(x, y), r = std::hypot(p, z);
  const double sin_theta = p / r, cos_theta = z / r;
  const double cos_lambda = x / p, sin_lambda = y / p;
  // (a/r)^(n+2), by degree.
  std::array<double, kMostDegree + 1> ratio_powers{};
  const double ratio = terms.radius / r;
  ratio_powers[0] = ratio * ratio;
  for (int n = 1; n <= degree; ++n) ratio_powers[n] = ratio_powers[n - 1] * ratio;
  double radial = 0, colatitude = 0, longitude = 0;  // sums of B_r, B_theta, B_lambda sin theta
  double cos_m = 1, sin_m = 0;                       // cos m lambda, sin m lambda
  double sectoral = 1, sectoral_d = 0;               // P(m, m) and its derivative in theta
  for (int m = 0; m <= terms.order; ++m) {
    if (m >= 1) {
      const double c = cos_m * cos_lambda - sin_m * sin_lambda;
      sin_m = sin_m * cos_lambda + cos_m * sin_lambda;
      cos_m = c;
      const double f = date.from_sectoral[m];
      const double d = f * (cos_theta * sectoral + sin_theta * sectoral_d);
      sectoral *= f * sin_theta;
      sectoral_d = d;
    }
    // The sums over n of this order's cosine and sine terms, apart: with
    // the Legendre function times n + 1 (radial), its derivative
    // (colatitude) and itself (longitude).
    double radial_c = 0, radial_s = 0, colatitude_c = 0, colatitude_s = 0;
    double longitude_c = 0, longitude_s = 0;
    double before = 0, before_d = 0;  // P(n - 2, m) and its derivative, 0 below m
    double now = sectoral, now_d = sectoral_d;
    std::size_t k = cosine_index(degree, m, m);
    const double* const sine = m > 0 ? date.sine.data() + k - degree - 1 : nullptr;
    for (int n = m; n <= degree; ++n, ++k) {
      if (n > m) {
        const double one = date.from_one_before[k], two = date.from_two_before[k];
        const double next = one * cos_theta * now - two * before;
        const double next_d = one * (cos_theta * now_d - sin_theta * now) - two * before_d;
        before = now, before_d = now_d;
        now = next, now_d = next_d;
      }
      const double c = date.cosine[k];
      const double s = sine != nullptr ? sine[n - m] : 0;
      const double power = ratio_powers[n] * now, power_d = ratio_powers[n] * now_d;
      radial_c += (n + 1) * power * c, radial_s += (n + 1) * power * s;
      colatitude_c += power_d * c, colatitude_s += power_d * s;
      longitude_c += power * c, longitude_s += power * s;
    }
    radial += radial_c * cos_m + radial_s * sin_m;
    colatitude -= colatitude_c * cos_m + colatitude_s * sin_m;
    longitude += m * (longitude_c * sin_m - longitude_s * cos_m);
  }
  longitude /= sin_theta;
  bx = (radial * sin_theta + colatitude * cos_theta) * cos_lambda - longitude * sin_lambda;
  by = (radial * sin_theta + colatitude * cos_theta) * sin_lambda + longitude * cos_lambda;
  bz = radial * cos_theta - colatitude * sin_theta;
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
  // On the polar axis, where east and north have no meaning of their own, as
  // the model has it.
  if (magnetic.one_sum && std::fabs(lat_deg) < 90) {
    if (decimal_year != magnetic.date.year) make_date_sum(decimal_year);
    // As the model goes: the geocentric position and the rotation to east,
    // north and up at it; the field, minus the radius times the gradient.
    std::vector<double>& rotation = magnetic.rotation;
    double x = 0, y = 0, z = 0, bx = 0, by = 0, bz = 0;
    GeographicLib::Geocentric::WGS84().Forward(lat_deg, lon_deg, height_m, x, y, z, rotation);
    date_field(x, y, z, bx, by, bz);
    east = rotation[0] * bx + rotation[3] * by + rotation[6] * bz;
    north = rotation[1] * bx + rotation[4] * by + rotation[7] * bz;
    up = rotation[2] * bx + rotation[5] * by + rotation[8] * bz;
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
