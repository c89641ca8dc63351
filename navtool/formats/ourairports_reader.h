// OurAirports' CSV lists, airports.csv and navaids.csv, read by the names
// of their header's columns (any order; columns not named here are passed
// over): airports by ident, type, name, latitude_deg, longitude_deg,
// elevation_ft, iso_country, iso_region, municipality and the other codes
// gps_code, icao_code, local_code and iata_code; navaids by ident, name, type,
// frequency_khz (kHz for every kind), latitude_deg, longitude_deg,
// elevation_ft, iso_country, dme_frequency_khz, dme_channel and
// slaved_variation_deg.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace navtool {

// The airport types OurAirports gives, in its own words.
constexpr std::string_view kOurAirportsTypes[] = {
    "large_airport", "medium_airport", "small_airport", "heliport",
    "seaplane_base", "balloonport",    "closed"};

// Reads airports.csv name into the import rows (import_rows.h), one row a
// facility code A for each airport of the types asked for; the others are
// reported left out (import_report.h), as is an airport with no code of 1
// to 5 capitals and digits (the ident first, then gps_code, icao_code,
// local_code, iata_code). An empty elevation_ft is 0, reported as a
// change, in either list. The town is the municipality, else the airport's name
// without its type words. Each row keeps the airport's ICAO location
// indicator (icao_code, else gps_code, else the ident, where it has the
// shape of one) and its local code (else the ident), which tell the side of
// a border it lies by (code_regions.h). A missing column, a row of a different number
// of fields or a bad number ends the run with "FILE:LINE: what is wrong".
void read_ourairports_airports(const std::string& name, const std::vector<std::string>& types);

// Reads navaids.csv name into the import rows: VOR, VOR-DME, VORTAC, DME,
// TACAN and NDB, and an NDB-DME as an NDB and a DME. A DME's or TACAN's
// frequency is the paired VHF one: frequency_khz or dme_frequency_khz where
// it is in the VHF band, else the one of its dme_channel. Other kinds,
// frequencies outside the bands and bad idents are reported left out.
void read_ourairports_navaids(const std::string& name);

// The VHF frequency in kHz paired with a DME or TACAN channel ("83X" or
// "083X" is 113600, "17Y" 108050); 0 for a channel without one (1 to 16,
// 60 to 69) or a text that is no channel.
long paired_vhf_khz(std::string_view channel);

}  // namespace navtool
