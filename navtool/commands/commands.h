// The sub-commands, one file each in this folder, on formats/, geo/ and
// data/ beneath. Each returns the exit status (tool_exit.h); trouble
// ends the run from inside with status 2 and a message on standard error.
// A file name of "-" is standard input (for load's OUT, standard output).
#pragma once

#include <string>
#include <vector>

namespace navtool {

enum class DumpFormat { csv, tsv, json, ndjson, geojson };

// Writes the records of the data file, non-empty slots in file order, on
// standard output: CSV or TSV with a header line (what load reads), a
// JSON array of objects, one JSON object a line, or a GeoJSON
// FeatureCollection of Points.
int dump_command(const std::string& data_name, DumpFormat format);

struct LoadOptions {
  bool tsv = false;        // the input is TSV rather than CSV
  bool fold_case = false;  // upper-case ident, type and var_dir instead of refusing them
};

// Builds the data file out_name from a CSV or TSV. Every field of every row
// is checked before out_name is replaced; the first bad one ends the run
// with "CSV:LINE: field: what is wrong".
int load_command(const std::string& csv_name, const std::string& out_name,
                 const LoadOptions& options);

// Writes the idents of an index file, one a line, skipping free entries.
int index_command(const std::string& index_name);

// Writes a CSV row per difference between two data files, by record key;
// status 1 when there is any.
int diff_command(const std::string& old_name, const std::string& new_name);

// Reports the make-up of each data file and what is wrong in it, listing
// at most max_problems problems a file; status 1 when something is wrong,
// 2 when a file cannot be read.
int check_command(const std::vector<std::string>& data_names, long max_problems);

// Writes the counts, box and repeated keys of each data file as a table,
// or as a JSON array of one object a file.
int stats_command(const std::vector<std::string>& data_names, bool json);

struct MapOptions {
  std::string out_name;      // the SVG to write; "-" for standard output
  std::string outline_name;  // a GeoJSON of outlines to draw beneath; "" for none
  bool has_box = false;      // box given: show it and the records E's box selects
  int box[4] = {};           // lat_low, lat_high, lon_low, lon_high, whole degrees
};

// Writes an SVG map of the records of the data files.
int map_command(const std::vector<std::string>& data_names, const MapOptions& options);

// Writes the bash completion script on standard output (bash is the one
// shell the command line lets through).
int completion_command();

}  // namespace navtool
