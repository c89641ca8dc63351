// What an import left out of the records or changed on the way, by reason:
// the counts of the summary on standard error ("412 rows left out: 388 ILS parts
// and markers, ...; 37 names cut to 20 characters") and every such row
// with its file and line for the --report CSV. One program-wide report,
// filled by the readers and the import command.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "navtool/access/record_rules.h"

namespace navtool {

enum class ImportReason : std::uint8_t {
  // Rows left out: no record comes of them.
  ils_and_markers,  // localizers, glide slopes, marker beacons, the DMEs of ILS and MLS
  approach_aids,    // path points and GLS stations of satellite approaches
  locators,         // NDBs at an outer marker (LOM)
  test_stations,    // the list's own test stations ("ZZZ TEST")
  ndb_band,         // an NDB outside 150-1750 kHz
  vor_band,         // a VOR, DME or TACAN outside 108.00-117.95 MHz
  no_frequency,     // no frequency given, nor a channel it comes from
  bad_ident,        // an ident that is not 1 to 5 capitals and digits
  airport_types,    // an airport of a type not asked for
  other_kinds,      // a navaid of a kind the record codes do not hold
  other_country,    // outside the country asked for
  outside_box,      // outside the --box asked for
  no_country,  // in no country's outline nor within guess_limit_nm of one, and the list names none
  no_state,    // in the country asked for, but in none of its states' outlines
  repeated,    // the same ident, codes, frequency and position as a row kept before
  load_refuses,  // a record that load would refuse (record_rules.h), such as a variation
                 // beyond 180 degrees
  // Rows kept, changed on the way.
  folded_into_vor,      // a DME or TACAN made part of the VOR's record
  ndb_dme_split,        // an NDB-DME kept as an NDB and a DME record
  name_cut,             // a name cut to fit 20 characters
  name_respelled,       // a name not in plain ASCII, spelled in it
  name_from_ident,      // no name left after the type words: the ident stands for it
  ident_spelled,        // a Cyrillic ident spelled in Latin letters of the same Morse code
  ident_from_code,      // an airport under another of its codes, its ident being too long
  vor_model_variation,  // a VOR without a variation of its own: the model's
  variation_folded,     // a VOR's own variation beyond 180 degrees either way (356.7 E for
                        // 3.3 W), brought within 180
  region_guessed,       // in no outline, nor near one: the region of the nearest outline
  elevation_unknown,    // no elevation given: 0
};
constexpr std::size_t kImportReasonCount = 27;

// True for the reasons that leave a row out.
constexpr bool leaves_out(ImportReason reason) { return reason < ImportReason::folded_into_vor; }

// Counts one row under reason and keeps it for the report: its file (an
// index in import_files), line and ident as the list gives it, and for
// region_guessed the nautical miles to the nearest outline. The same row
// and reason again right after (the NDB and the DME of an NDB-DME) count
// once.
void report_row(ImportReason reason, std::uint16_t file, std::uint32_t line, std::string_view ident,
                std::uint16_t distance_nm = 0);

// report_row of load_refuses, with what load would refuse (the field and
// what is wrong), for the report.
void report_refused(std::uint16_t file, std::uint32_t line, std::string_view ident,
                    const RecordDoubt& refusal);

// The country that other_country is about ("outside US"); "" before.
void set_report_country(std::string_view country);

// The rows counted under reason so far.
std::size_t reported_rows(ImportReason reason);

// Forgets all counts and rows, and the country.
void reset_import_report();

// "N rows left out: a REASON, b REASON; c CHANGE, d CHANGE", reasons in the
// order above, those with no rows left out; "no rows left out" when none.
std::string import_summary();

// Writes the report CSV on out: the header file,line,ident,outcome,reason
// and one row per reported row in file and line order, outcome "left out"
// or "changed" (a guessed region's reason with its distance: "region
// guessed from the nearest outline (48 nm)"). Write errors are the stream's to report (an output of
// output_files.h finds them when it is committed).
void write_import_report(std::FILE* out);

}  // namespace navtool
