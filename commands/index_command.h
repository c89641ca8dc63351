// The I command: read the master file and write a new index file.
#pragma once

// Asks for the master file and the listing target, lists every record and
// writes its ident to the index file "AIRINDEX.NEW".
// When that index file is the master file itself, writes the clash line,
// closes the master file and returns having created and changed nothing.
// Sets program_state.command_completed once the index file is written.
void build_index_command();
