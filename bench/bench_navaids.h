// Navaids as a user's database holds them, for the benchmarks: idents of
// two to five letters (unique), names "TOWN,ST" with state codes, positions
// over both hemispheres with minutes carrying the sign of the degrees,
// frequencies by facility type. A fixed seed makes every run the same.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "navfiles/navaid_record.h"
#include "navfiles/real_encoder.h"

namespace bench {
constexpr std::array<const char*, 60> kStates = {
    "AL", "AK", "AZ", "AR", "CA", "CO", "CT", "DE", "FL", "GA", "HI", "ID", "IL", "IN", "IA",
    "KS", "KY", "LA", "ME", "MD", "MA", "MI", "MN", "MS", "MO", "MT", "NE", "NV", "NH", "NJ",
    "NM", "NY", "NC", "ND", "OH", "OK", "OR", "PA", "RI", "SC", "SD", "TN", "TX", "UT", "VT",
    "VA", "WA", "WV", "WI", "WY", "PR", "GU", "AS", "VI", "NT", "QL", "WA", "SP", "RJ", "BA"};
constexpr std::array<const char*, 24> kSyllables = {
    "AB", "BEL", "CAR", "DEN", "EL", "FOR", "GRAN", "HAR", "IN", "JACK", "KING", "LAN",
    "MON", "NOR", "OAK", "PORT", "RID", "SAN", "TON", "VAL", "WEST", "VILLE", "DALE", "FIELD"};

inline std::mt19937 random_engine(20240517);

inline int uniform(int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(random_engine);
}

// A record as the generator thinks of it, before it becomes bytes.
struct Navaid {
  std::string ident;  // 3 to 5 letters
  std::string types;  // one or two facility letters
  double frequency = 0;
  std::string name;   // "TOWN,ST", at most 20 characters
  int lat_degrees = 0;
  double lat_minutes = 0;  // with the sign of the position
  int lon_degrees = 0;
  double lon_minutes = 0;
  double variation = 0;
  char variation_dir = 'E';
  int elevation = 0;
};

inline std::set<std::string> used_idents;  // every ident made so far

inline std::string new_ident(char type) {
  for (;;) {
    const int letters = type == 'W' ? 5 : type == 'A' ? 4 : type == 'N' ? uniform(2, 3) : 3;
    std::string ident;
    for (int i = 0; i < letters; ++i) ident += static_cast<char>('A' + uniform(0, 25));
    if (type == 'A' && uniform(0, 2) == 0) ident[0] = 'K';
    if (used_idents.insert(ident).second) return ident;
  }
}

inline std::string town_name() {
  std::string town;
  const int parts = uniform(1, 3);
  for (int i = 0; i < parts; ++i) town += kSyllables[uniform(0, kSyllables.size() - 1)];
  if (uniform(0, 5) == 0) town = "PORT " + town;
  const std::string state = kStates[uniform(0, kStates.size() - 1)];
  const std::string separator = uniform(0, 9) == 0 ? ", " : ",";
  const std::size_t room = 20 - separator.size() - state.size();
  if (town.size() > room) town.resize(room);
  return town + separator + state;
}

inline double frequency_for(char type) {
  switch (type) {
    case 'V': return 108.0 + 0.05 * uniform(0, 199);
    case 'N': return uniform(190, 535);
    case 'A': return uniform(0, 1) ? 118.0 + 0.025 * uniform(0, 719) : 0.0;
    default: return 0.0;
  }
}

// Two positions in three north of the equator, one in three west of
// Greenwich in the east; minutes carry the sign of the degrees.
inline void place(Navaid& n) {
  n.lat_degrees = uniform(-55, 70);
  n.lon_degrees = uniform(0, 2) == 0 ? uniform(0, 179) : -uniform(0, 179);
  const double lat_minutes = uniform(0, 599) / 10.0;
  const double lon_minutes = uniform(0, 599) / 10.0;
  n.lat_minutes = n.lat_degrees < 0 ? -lat_minutes : lat_minutes;
  n.lon_minutes = n.lon_degrees < 0 ? -lon_minutes : lon_minutes;
}

inline Navaid new_navaid(bool two_types) {
  static constexpr std::array<const char*, 3> kPairs = {"VT", "VD", "NA"};
  static constexpr char kSingles[] = "AAAWWWWVVNNNF";
  Navaid n;
  n.types = two_types ? kPairs[uniform(0, kPairs.size() - 1)]
                      : std::string(1, kSingles[uniform(0, sizeof kSingles - 2)]);
  n.ident = new_ident(n.types[0]);
  n.frequency = frequency_for(n.types[0]);
  n.name = town_name();
  place(n);
  n.variation = uniform(0, 250) / 10.0;
  n.variation_dir = uniform(0, 1) ? 'E' : 'W';
  n.elevation = uniform(-60, 12'000);
  return n;
}

inline PackedReal packed(double value) {
  PackedReal p;
  if (encode_real(value, p) != RealEncodeResult::ok) {
    std::fprintf(stderr, "bench: %g cannot be stored\n", value);
    std::exit(1);
  }
  return p;
}

inline void put_chars(NavaidRecord& rec, std::size_t at, std::size_t width, const std::string& text) {
  for (std::size_t i = 0; i < width; ++i) {
    rec.bytes[at + i] = static_cast<std::uint8_t>(i < text.size() ? text[i] : ' ');
  }
}

inline NavaidRecord record_of(const Navaid& n) {
  namespace f = record_field;
  NavaidRecord rec;
  put_chars(rec, f::kIdent, f::kIdentWidth, n.ident);
  put_chars(rec, f::kFacilityType, f::kFacilityTypeWidth, n.types);
  set_record_real(rec, f::kFrequency, packed(n.frequency));
  put_chars(rec, f::kName, f::kNameWidth, n.name);
  set_record_int16(rec, f::kLatDegrees, static_cast<std::int16_t>(n.lat_degrees));
  set_record_real(rec, f::kLatMinutes, packed(n.lat_minutes));
  set_record_int16(rec, f::kLonDegrees, static_cast<std::int16_t>(n.lon_degrees));
  set_record_real(rec, f::kLonMinutes, packed(n.lon_minutes));
  set_record_real(rec, f::kVariation, packed(n.variation));
  rec.bytes[f::kVariationDir] = static_cast<std::uint8_t>(n.variation_dir);
  set_record_int16(rec, f::kElevation, static_cast<std::int16_t>(n.elevation));
  return rec;
}

// count records made by new_navaid, one in eleven with two types, as a
// table that the in-process benchmarks walk round.
inline std::vector<NavaidRecord> sample_records(std::size_t count) {
  std::vector<NavaidRecord> records;
  for (std::size_t i = 0; i < count; ++i) records.push_back(record_of(new_navaid(i % 11 == 0)));
  return records;
}

}  // namespace bench
