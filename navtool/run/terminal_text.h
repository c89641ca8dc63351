// Record bytes never drive a terminal: on standard output and on standard
// error (where messages quote a list's fields, idents and names), when it
// is a terminal, every byte navtool writes there outside printable ASCII
// (but the line feed and the tab) shows as '?', as the program's listing
// shows records. A file or a pipe gets the bytes as they are.
#pragma once

namespace navtool {

// Puts the system layer's printable filter (platform/standard_streams.h)
// in front of standard output and of standard error, each when it is a
// terminal; nothing otherwise. Called once, before anything is written. A
// filter for standard error that cannot be made leaves it as it is.
void guard_terminal_output();

}  // namespace navtool
