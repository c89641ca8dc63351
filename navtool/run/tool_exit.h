// The ways out of navtool, as other Unix tools have them: status 0 when
// all is well, 1 when diff finds differences or check finds problems, 2 on
// trouble (bad usage, bad input, failed I/O). Every message on standard
// error is one line beginning "navtool: "; a run that fails first removes
// the work files of its outputs (output_files.h). It sits in the lowest
// layer, run/, because the block files and the outputs end the run
// through it too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace navtool {

constexpr int kExitOk = 0;
constexpr int kExitFound = 1;  // differences or problems found
constexpr int kExitTrouble = 2;

// Writes "navtool: <message>" and a line end on standard error.
void warn(std::string_view message);

// The line warn writes for message, without its line feed, as a terminal
// on standard error shows it: for a message written by other means (a
// fault's handler).
std::string warning_line(std::string_view message);

// Abandons the outputs, warns with message and ends the run with status 2.
[[noreturn]] void fail(std::string_view message);

// fail with "<name>: <what>: <text of the system error err>".
[[noreturn]] void fail_system(std::string_view name, std::string_view what, int err);

// "<name>: <what>: <text of the system error err>", for warn or fail.
std::string system_message(std::string_view name, std::string_view what, int err);

// Commits the outputs (renamed into place), flushes standard output and
// returns status; a failure ends the run as fail does.
int finish(int status);

// The name messages use for a file named on the command line: "stdin" for
// "-", the name itself otherwise.
std::string shown_name(const std::string& name);

// The shown names of the files, joined by ", ".
std::string shown_names(const std::vector<std::string>& names);

// The name messages use for an output: "standard output" for "-".
std::string shown_output_name(const std::string& name);

// The most bytes of a value from an input or the command line that a
// message shows: a field of a hostile list can be megabytes long.
constexpr std::size_t kShownValueBytes = 40;

// value as a message quotes it: whole, or its first kShownValueBytes bytes
// (never half a UTF-8 character) and "..." when it is longer.
std::string shown_value(std::string_view value);

// A parser's message with what it read last (the text after "last read:
// '" to the quote that ends the message) cut as shown_value cuts a value.
std::string shown_parse_error(std::string_view message);

// "1 block", "2 blocks": n and the noun, plural but for one.
std::string counted(std::uint64_t n, const char* noun);

}  // namespace navtool
