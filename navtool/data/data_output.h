// The one data file that load writes, in the program's block layout: each
// block is filled with zero bytes before records are placed in it and goes
// out when its sixth record arrives or at the end; no records at all still
// give one all-zero block.
//
// Invariant: the target file is never written. Records go to a work file
// beside it (the target's name with ".part" added), created only if no file
// of that name exists; only a complete, flushed and closed work file is
// renamed over the target. Every other way out (a bad row, a failed write,
// SIGINT, SIGTERM, SIGHUP) removes the work file.
//
// A target of "-" is standard output: the blocks are held in memory and
// written out only once every row was good, so a bad row writes nothing.
#pragma once

#include <string>

#include "records/navaid_record.h"

namespace navtool {

// Creates the work file for target. A failure ends the run (tool_exit.h).
void begin_data_output(const std::string& target);

// Appends rec. A failed write ends the run.
// REQUIRES: begin_data_output was called.
void put_data_record(const NavaidRecord& rec);

// Writes the last block, closes the work file and renames it over the
// target. A failure ends the run, the target unchanged.
void finish_data_output();

// Closes and removes the work file if there is one; nothing otherwise.
void abandon_data_output();

}  // namespace navtool
