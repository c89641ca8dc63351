// The L and S commands: sort the master file by the chosen fields and list
// the records (L) or write them to "AIRPORTS.NEW", with "AIRINDEX.NEW" on
// request (S). The master file itself is never changed.
#pragma once

// L: asks for the master file, the fields and the listing target, sorts and
// lists. On a failed sort writes "Sort for <master> failed.". Sets
// program_state.command_completed when the sort worked.
void list_command();

// S: asks for the master file, the index question, the fields and the
// listing target, sorts into the output file. On a failed sort writes
// "Sort for <master> failed." and removes the output file (when its output
// phase began) and the index file it created. Sets
// program_state.command_completed once both files are written.
void sort_command();
