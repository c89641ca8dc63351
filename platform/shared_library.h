// A shared library opened while the program runs, for a part that few runs
// need: its procedures found by name. A library linked at build time is
// loaded, with all it links, at every start; one opened here costs only
// the runs that ask for it.
#pragma once

namespace platform {

// Opens the shared library soname, found as the dynamic loader finds
// libraries, for the rest of the run. Returns its handle, or nullptr with
// error set to the loader's account of why not.
void* open_shared_library(const char* soname, const char*& error);

// The address of the procedure or variable name in library; nullptr when
// it has none.
void* shared_library_symbol(void* library, const char* name);

}  // namespace platform
