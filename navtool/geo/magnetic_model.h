// The World Magnetic Model's declination (magnetic variation) at a position
// and date, evaluated by GeographicLib from the model's coefficients that
// navtool ships (share/navtool/magnetic/wmm2025.wmm and wmm2025.wmm.cof).
// The model is loaded once into program-wide state.
#pragma once

#include <string>

namespace navtool {

// The name of the shipped model: files NAME.wmm and NAME.wmm.cof.
constexpr const char* magnetic_model_name = "wmm2025";

// Loads the model magnetic_model_name (.wmm and .wmm.cof) from folder dir into the
// program-wide model, replacing any loaded before. On failure returns
// false with error set ("DIR/wmm2025.wmm: what is wrong"); no model is then
// loaded. Both files are inputs of the command (note_input): no output is
// written over them.
bool magnetic_model_load(const std::string& dir, std::string& error);

// The years the loaded model is valid for (2025.0 to 2030.0 for WMM2025).
// Reads the model; REQUIRES: magnetic_model_load succeeded.
double magnetic_model_min_year();
double magnetic_model_max_year();

// Declination in degrees, east positive, at a position in decimal degrees
// (north and east positive) height_m metres above the WGS84 ellipsoid at a
// decimal year (2026.0 is 2026-01-01). Reads the model, and keeps the sum
// of the date for the calls after (one sum where the model adds two);
// REQUIRES: magnetic_model_load succeeded. Outside the model's years the
// model is extrapolated.
double declination_deg(double lat_deg, double lon_deg, double decimal_year, double height_m = 0);

// The decimal year of a date "YYYY-MM-DD" at its start (0 h UTC), the days
// before it over the days of its year: 2026-01-01 is 2026.0, 2026-07-02 is
// 2026 + 182/365. False, with year unchanged, when the text is no such date
// of the Gregorian calendar (years 1000 to 9999).
bool decimal_year_of(const std::string& date, double& year);

}  // namespace navtool
