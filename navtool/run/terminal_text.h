// Record bytes never drive a terminal: when standard output is a terminal,
// every byte navtool writes there outside printable ASCII (but the line
// feed and the tab) shows as '?', as the program's listing shows records.
// A file or a pipe gets the bytes as they are.
#pragma once

namespace navtool {

// Puts the system layer's printable filter (platform/standard_streams.h)
// in front of standard output when it is a terminal; nothing otherwise.
// Called once, before anything is written.
void guard_terminal_output();

}  // namespace navtool
