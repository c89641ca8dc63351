// The sub-commands. Each returns the exit status (tool_exit.h); bad input
// ends the run from inside with status 2 and a message on standard error.
#pragma once

#include <string>

namespace navtool {

// Writes the CSV header and one row per non-empty slot of the data file,
// in file order, on standard output.
int dump_command(const std::string& data_name);

// Builds the data file out_name from a CSV ("-": standard input). Every
// field of every row is checked before out_name is replaced; the first bad
// one ends the run with "CSV:LINE: field: what is wrong".
int load_command(const std::string& csv_name, const std::string& out_name);

// Writes the idents of an index file, one a line, skipping free entries.
int index_command(const std::string& index_name);

// Writes a CSV row per difference between two data files, by record key.
int diff_command(const std::string& old_name, const std::string& new_name);

// Reports the make-up of a data file and everything wrong in it; status 1
// when something is wrong.
int check_command(const std::string& data_name);

}  // namespace navtool
