// Every program-wide record set as at the start of the program, so that an
// in-process test (or a fuzz input) starts clean whatever ran before it.
#pragma once

// Resets the streams (reset_streams), the sort engine (reset_sort_state),
// program_state, and the commands' records: extract_criteria, sort_fields,
// current_item, sort_job and merge_counters.
// REQUIRES: no sort run in progress.
void reset_program_records();
