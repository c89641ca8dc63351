// The rows an import keeps, as the readers of the outside lists leave them
// for the records: one program-wide table, filled by the readers
// (navdat_reader.h, ourairports_reader.h), changed by the folding of DMEs
// into VORs (vor_folding.h) and read by the import command, which gives
// each row its state code and variation.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "navtool/formats/import_report.h"
#include "navtool/formats/record_name.h"
#include "records/navaid_record.h"

namespace navtool {

struct ImportRow {
  std::array<char, record_field::kIdentWidth> ident{};  // capitals and digits
  std::uint8_t ident_size = 0;                          // 1 to 5
  std::array<char, 2> type{' ', ' '};  // facility codes: "A ", "V ", "VD", "VT", "D ", "T ", "N "
  TownName town;                       // size 0: the ident stands for it
  double lat = 0;                      // decimal degrees, north and east positive
  double lon = 0;
  double frequency = 0;  // MHz (V, D, T), kHz (N), 0 for airports
  int elevation_ft = 0;
  bool has_variation = false;                 // the VOR's own variation is known
  double variation = 0;                       // east positive; with has_variation
  std::array<char, 3> country{};              // the list's own country code, "" when it has none
  std::array<char, 4> subdivision{};          // the list's own subdivision ("IN" of "US-IN"), or ""
  std::array<char, 5> icao{};                 // the airport's ICAO location indicator, or ""
  std::array<char, 7> local{};                // its local code (FAA, ANAC), else its ident
  bool list_region_first = false;             // the list's country and subdivision win over the
                                              // position's (airports); else they serve only where
                                              // the position is in no region
  std::array<char, kStateWidth + 1> state{};  // the record's code after the comma, set by
                                              // the import command from the region
  bool kept = true;                           // false: left out after reading (another country,
                                              // folded into a VOR), no record of its own
  std::uint32_t changes = 0;                  // bit 1 << reason for each change on the way
                                              // (import_report.h), reported once the row is kept
  std::uint16_t guessed_nm = 0;               // with region_guessed: nm to the nearest outline
  std::uint16_t file = 0;                     // index in import_files
  std::uint32_t line = 0;                     // line of the row in its file
  std::string_view ident_view() const { return std::string_view(ident.data(), ident_size); }
};

// The kept rows in the order read, and the names of the files read (as
// messages show them), which rows and report entries point into.
extern std::vector<ImportRow> import_rows;
extern std::vector<std::string> import_files;

// Empties both.
void reset_import_rows();

// Adds name to import_files and returns its index.
std::uint16_t add_import_file(const std::string& name);

// Marks the change reason on row, to be reported if the row is kept.
inline void mark_change(ImportRow& row, ImportReason reason) {
  row.changes |= 1u << static_cast<unsigned>(reason);
}

// Sets row's ident from the list's text (ident_letters of ascii_text.h),
// marking ident_spelled for a Cyrillic one; false, row unchanged, when it
// is not 1 to 5 capitals and digits.
bool set_row_ident(ImportRow& row, std::string_view text);

// Sets row's town from the list's name (town_of of record_name.h),
// marking name_cut and name_respelled as they apply, and name_from_ident
// when nothing is left of it.
void set_row_town(ImportRow& row, std::string_view name, TypeWords words);

// Leaves out each kept row whose ident, facility codes, frequency and
// position are those of a kept row before it (a list's row given twice),
// reporting it repeated.
void drop_repeated_rows();

// Reports the changes marked on each kept row, in row order.
void report_row_changes();

}  // namespace navtool
