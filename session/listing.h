// The record listing: one line per record on the printer (with page
// headers), on the screen, or nowhere, chosen by program_state.listing_target.
#pragma once

#include "records/navaid_record.h"

// Lists rec with the status word of program_state.record_status. Reads
// listing_target and record_status; changes printer_lines, and on the
// screen the pager's state (a pause after each screenful on a terminal).
void list_record(const NavaidRecord& rec);
