// The U command: sorts the update file into "AIRPORTS.TMP", then sorts the
// master file and merges the two into "AIRPORTS.NEW" (with "AIRINDEX.NEW"
// on request), writes the totals and erases "AIRPORTS.TMP". The master file
// is never changed, unless it is "AIRPORTS.NEW" itself, which the second
// sort reads whole before the merge replaces it.
#pragma once

// Reads merge_counters for the totals; sets sort_job for each sort,
// sort_result, and command_completed once the totals are written and the
// new files closed. A failed sort writes its own line and the
// engine's message; a file the command would create or erase that is one
// of its inputs ends it before anything is created. A master that opens as
// the sorted update it wrote (named so, but not there when asked) is not
// found.
void update_command();
