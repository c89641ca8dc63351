// The one data file that load, import or delta writes, in the program's block
// layout: each block is filled with zero bytes before records are placed in
// it and goes out when its sixth record arrives or at the end; no records at
// all still give one all-zero block. The file is an output of output_files.h:
// written beside its name and renamed over it only when the command ends well
// ("-": standard output, written then).
#pragma once

#include <string>

#include "records/navaid_record.h"

namespace navtool {

// Opens target as an output (output_files.h). A failure ends the run.
void begin_data_output(const std::string& target);

// Appends rec. A failed write ends the run.
// REQUIRES: begin_data_output was called.
void put_data_record(const NavaidRecord& rec);

// Writes the last block, and warns when the file holds more items than
// the program's sort takes (sort_capacity.h). The file takes its name when
// the command's outputs are committed (finish, tool_exit.h).
void finish_data_output();

}  // namespace navtool
