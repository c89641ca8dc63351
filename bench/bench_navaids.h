// Navaids as a user's database holds them, for the benchmarks: idents of
// two to five letters (unique), names "TOWN,ST" with state codes, positions
// over both hemispheres with minutes carrying the sign of the degrees,
// frequencies by facility type. A fixed seed makes every run the same.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "records/navaid_record.h"
#include "tests/support/navaid_fixtures.h"

namespace bench {

constexpr std::array<const char*, 60> kStates = {
    "AL", "AK", "AZ", "AR", "CA", "CO", "CT", "DE", "FL", "GA", "HI", "ID", "IL", "IN", "IA",
    "KS", "KY", "LA", "ME", "MD", "MA", "MI", "MN", "MS", "MO", "MT", "NE", "NV", "NH", "NJ",
    "NM", "NY", "NC", "ND", "OH", "OK", "OR", "PA", "RI", "SC", "SD", "TN", "TX", "UT", "VT",
    "VA", "WA", "WV", "WI", "WY", "PR", "GU", "AS", "VI", "NT", "QL", "WA", "SP", "RJ", "BA"};
constexpr std::array<const char*, 24> kSyllables = {
    "AB",  "BEL", "CAR", "DEN",  "EL",  "FOR", "GRAN", "HAR", "IN",   "JACK",  "KING", "LAN",
    "MON", "NOR", "OAK", "PORT", "RID", "SAN", "TON",  "VAL", "WEST", "VILLE", "DALE", "FIELD"};

inline std::mt19937 random_engine(20240517);

inline int uniform(int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(random_engine);
}

// A record as the generator thinks of it, before it becomes bytes (the
// record builder of the test fixtures makes the bytes).
using Navaid = test_support::RecordFields;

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

// count records made by new_navaid, one in eleven with two types, as a
// table that the in-process benchmarks walk round.
inline std::vector<NavaidRecord> sample_records(std::size_t count) {
  std::vector<NavaidRecord> records;
  for (std::size_t i = 0; i < count; ++i)
    records.push_back(test_support::make_record(new_navaid(i % 11 == 0)));
  return records;
}

}  // namespace bench
