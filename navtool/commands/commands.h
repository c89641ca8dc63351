// The subcommands, one file each in this folder, on formats/, geo/ and
// access/ beneath. Each file declares its command's arguments and options
// beside its code (declare_NAME, on the command CLI11 made of its row in
// command_table.h) into state of its own, and runs the command on them
// (run_NAME), returning the exit status (tool_exit.h); trouble ends the
// run from inside with status 2 and a message on standard error. A file
// name of "-" is standard input (for an output, standard output).
#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "navtool/formats/record_writer.h"
#include "navtool/geo/record_selection.h"

namespace navtool {

// dump: the selected records of one file in a format of kRecordFormats.
void declare_dump(CLI::App& command);
int run_dump();

// find: as dump, of several files, then "N records found" on standard error.
void declare_find(CLI::App& command);
int run_find();

// load: a data file from CSV or TSV, every field checked before OUT is replaced.
void declare_load(CLI::App& command);
int run_load();

// index: the idents of an index file, one a line.
void declare_index(CLI::App& command);
int run_index();

// diff: the differences of two data files as CSV rows, or their counts.
void declare_diff(CLI::App& command);
int run_diff();

// delta: the update file that U turns one data file into another with.
void declare_delta(CLI::App& command);
int run_delta();

// check: the make-up of data files and what is wrong in them.
void declare_check(CLI::App& command);
int run_check();

// stats: the counts, box and repeated keys of data files.
void declare_stats(CLI::App& command);
int run_stats();

// map: an SVG map, an HTML page, a PNG or a PDF of the records of data files.
void declare_map(CLI::App& command);
int run_map();

// import: a data file from nav.dat or OurAirports' lists (commands of its own).
void declare_import(CLI::App& command);
int run_import();

// completion: the bash completion script of the command line.
void declare_completion(CLI::App& command);
int run_completion();

// The bash completion script of app's command line: its commands, each
// command's options and the words or names each option's value takes
// (command_line.h).
std::string completion_script(const CLI::App& app);

// What dump and find share: their -f option, its words the names of
// kRecordFormats, the name going to format_name; the format to write for
// that name ("" when -f was not given: a table on a terminal, else CSV);
// the footer that tells the formats; and writing the records of
// data_names that selection selects on standard output in format, in file
// order or, with --near, nearest first, returning how many.
void add_record_format_option(CLI::App& command, std::string& format_name);
const RecordFormat& record_format_to_write(const std::string& format_name);
std::string record_formats_help();
std::uint64_t write_selected(const std::vector<std::string>& data_names, const RecordFormat& format,
                             Selection& selection);

}  // namespace navtool
