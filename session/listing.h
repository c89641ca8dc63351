// The record listing: one line per record on the printer (with page
// headers), on the screen, or nowhere, chosen by program_state.listing_target.
#pragma once

#include "records/navaid_record.h"

// The letters of program_state.record_status and the words they list as;
// any other letter lists six spaces.
inline constexpr char kStatusAdded = 'A';    // "Added  "
inline constexpr char kStatusCopied = 'C';   // "Copied "
inline constexpr char kStatusDeleted = 'D';  // "Deleted"
inline constexpr char kStatusOld = 'O';      // "--Old--"
inline constexpr char kStatusUpdated = 'R';  // "Updated": the record that replaced one
inline constexpr char kStatusRefused = 'F';  // "Refused": an update applied to no record

// Lists rec with the status word of program_state.record_status. Reads
// listing_target and record_status; changes printer_lines, and on the
// screen the pager's state (a pause after each screenful on a terminal).
// On a terminal the screen listing writes its header line, the printer's
// words over the screen's columns, where the pager has it due.
void list_record(const NavaidRecord& rec);
