// Every signal whose default action ends the process removes navtool's
// work files first, then ends it as the signal would have (a kill by the
// signal, a core where the default dumps one): the system layer's handler
// (platform/fatal_signals.h) with the ending of a tool, the signal itself.
// A fault of navtool's own (SIGSEGV and the like) is handed on to the
// handler that was there before (a sanitizer's, in the test build).
// SIGXFSZ is ignored instead: a write past the file-size limit then fails
// with EFBIG and is reported as any failed write.
#pragma once

namespace navtool {

// Installs the handlers; called once, first thing in main.
void catch_fatal_signals();

}  // namespace navtool
