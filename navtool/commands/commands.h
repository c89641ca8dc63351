// The sub-commands, one file each in this folder, on formats/, geo/ and
// data/ beneath. Each returns the exit status (tool_exit.h); trouble
// ends the run from inside with status 2 and a message on standard error.
// A file name of "-" is standard input (for load's OUT, standard output).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "navtool/formats/record_writer.h"
#include "navtool/geo/record_selection.h"

namespace navtool {

// Writes the records of the data files that selection selects on standard
// output in format (record_writer.h), in file order or, with --near,
// nearest first; returns how many.
std::uint64_t write_selected(const std::vector<std::string>& data_names, RecordFormat format,
                             Selection& selection);

// dump: write_selected of one file.
int dump_command(const std::string& data_name, RecordFormat format, Selection& selection);

// find: write_selected, then "N records found" on standard error.
int find_command(const std::vector<std::string>& data_names, RecordFormat format,
                 Selection& selection);

struct LoadOptions {
  bool tsv = false;        // the input is TSV rather than CSV
  bool fold_case = false;  // upper-case ident, type and var_dir instead of refusing them
  bool lenient = false;    // load records in doubt (record_rules.h) with a warning
};

// Builds the data file out_name from a CSV or TSV. Every field of every row
// is checked before out_name is replaced; the first bad one ends the run
// with "CSV:LINE: field: what is wrong", as does a record in doubt
// (record_rules.h) unless options.lenient, which warns of it and loads it.
int load_command(const std::string& csv_name, const std::string& out_name,
                 const LoadOptions& options);

// Writes the idents of an index file, one a line, skipping free entries.
int index_command(const std::string& index_name);

// Writes a CSV row per difference between two data files, their records
// taken one facility code at a time and paired as the update merge pairs
// them (key, state code, position), or with summary the counts of added,
// removed and changed records and of each field changed; status 1 when
// there is any difference.
int diff_command(const std::string& old_name, const std::string& new_name, bool summary);

// Writes update_name, the update file that U turns old_name into new_name
// with; each difference U cannot be told is reported on standard error and
// left out, with status 1.
int delta_command(const std::string& old_name, const std::string& new_name,
                  const std::string& update_name);

// Reports the make-up of each data file and what is wrong in it, listing
// at most max_problems problems a file; status 1 when something is wrong,
// 2 when a file cannot be read.
int check_command(const std::vector<std::string>& data_names, long max_problems);

// Writes the counts, box and repeated keys of the records selection
// selects from each data file as a table, or as a JSON array of one object
// a file (blocks and empty slots are the file's).
int stats_command(const std::vector<std::string>& data_names, bool json,
                  const Selection& selection);

struct MapOptions {
  std::string out_name;  // the SVG (or, ending .html, the page) to write; "-" for standard output
  std::string outline_name;  // a GeoJSON of outlines to draw beneath; "" for the one navtool ships
  bool no_outline = false;   // draw no outline
};

// Writes an SVG map, or an HTML page for a name ending .html, of the
// records selection selects from the data files; a --box is the view.
int map_command(const std::vector<std::string>& data_names, const MapOptions& options,
                Selection& selection);

enum class ImportSource { navdat, ourairports };

struct ImportOptions {
  ImportSource source = ImportSource::navdat;
  std::vector<std::string> navdat_files;  // navdat: the lists, read in turn
  std::string airports_name;              // ourairports: airports.csv, "" for none
  std::string navaids_name;               // ourairports: navaids.csv, "" for none
  std::vector<std::string> airport_types{"large_airport", "medium_airport"};
  std::string out_name;             // the data file to write; "-" for standard output
  std::string country;              // ISO 3166 code: its records by state; "" for every
                                    // country's records by country code
  std::string date = "2026-01-01";  // of the magnetic model's variation
  std::string report_name;          // CSV of the rows left out or changed; "" for none
  std::string data_dir;             // the outlines and the model; "" for the usual places
};

// Builds the data file out_name from the rows of outside navaid and airport
// lists, writing what it left out or changed, by reason, on standard error
// (and row by row in report_name). A malformed row ends the run with
// "FILE:LINE: what is wrong" and out_name as it was.
int import_command(const ImportOptions& options);

// Writes the bash completion script on standard output (bash is the one
// shell the command line lets through).
int completion_command();

}  // namespace navtool
