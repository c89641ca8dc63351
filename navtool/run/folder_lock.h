// The program's lock on a folder, taken by navtool too: an exclusive flock
// on the folder itself (no lock file), without waiting, held until navtool
// ends. While the program runs a command in a folder, navtool writes
// nothing into it, and the other way round.
#pragma once

#include <string>

namespace navtool {

// Locks the folder the file name would be created in (the part of name
// before its last '/', else the current folder); nothing when that folder
// is locked by this run already. Ends the run with "NAME: files in this
// folder are in use by another run" when another run holds it, or with the
// reason it cannot be locked.
void lock_folder_of(const std::string& name);

}  // namespace navtool
