// The E command: copy the records of a data file that meet the chosen
// criteria, in input order, to "AIRPORTS.EXT", and on request their idents
// to the index file. The input file is never changed.
#pragma once

// Asks the master file; on "not found" ends at once. Refuses (master closed,
// nothing created) when "AIRPORTS.EXT", or with the index asked for the
// index file, is the master file itself. Then asks the criteria and the
// listing target, copies, lists and indexes every selected record and
// writes "<count> records Extracted". Sets command_completed once the
// count is written.
void extract_command();
