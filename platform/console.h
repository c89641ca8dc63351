// The console: text written to standard output, answers typed on standard
// input. Lines end with CR LF. Control sequences (clear screen, colour) are
// written only when standard output is a terminal with a usable TERM.
// A Ctrl-Break (SIGINT) takes effect at the next console operation, or at
// once in a call that waits (for input, a printer pipe, a slow file): "^C",
// a line end, exit status 255, terminal restored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

// Most characters a typed line hands out; the rest of a longer line is
// discarded.
constexpr std::size_t kConsoleLineMax = 126;

// Starts the console: ignores SIGPIPE (and, as fatal_signals.h does,
// SIGXFSZ), catches SIGINT, makes every other fatal signal end the program
// at once as a Ctrl-Break would (terminal restored, scratch files removed,
// status 128 + the signal; a fault of the program's own, after the same,
// ends it as the fault would), and on a terminal sets the colour and clears
// the screen with the cursor at the top left. When standard input is a
// terminal it is put into the line editor's mode (no kernel echo or line
// editing, Ctrl-C still a signal) for the whole run. In the test build it
// also reads the fault seam's settings.
void console_start();

// Writes text at the cursor (buffered). A failed write ends the program with
// the run-time error report.
void console_write(std::string_view text);

// Writes the line end, CR LF.
void console_line_end();

// Room for up to length characters at the end of the pending output (as
// at console_write, a Ctrl-Break ends the program here); console_commit
// then takes the first length written there, as console_write would have
// taken them. A line built in place needs no copy.
// REQUIRES: length <= 4096.
char* console_reserve(std::size_t length);
void console_commit(std::size_t length);

// True when standard output is a terminal and standard input the line
// editor's terminal: a person reads the screen and answers key by key.
bool console_is_interactive();

// The rows of the window of standard output, 24 when unknown. Asked of the
// terminal at the first call and after each window resize (SIGWINCH, caught
// when the console is interactive), not on every call.
int console_window_rows();

// Writes text in reverse video where the terminal takes control sequences,
// as plain text otherwise; the colour stays as it was.
void console_write_highlighted(std::string_view text);

// Erases the line at the cursor, columns wide, and puts the cursor at its
// start.
void console_erase_line(std::size_t columns);

// Flushes pending output and waits for one key: its byte, an escape
// sequence (a cursor key) passed over, CR LF as one Enter. Returns false at
// the end of input, and from then on. A Ctrl-C while it waits ends the
// program as at every other wait.
// REQUIRES: console_is_interactive().
bool console_read_key(char& key);

// True when nothing has been written since the last line end (or start).
bool console_at_line_start();

// How many line ends have been written since the start; counted only
// while the console is interactive (0 otherwise).
std::uint64_t console_lines_written();

// True when standard output is a terminal (a dumb one too), which acts on
// control bytes: text taken from records must then be shown printable.
bool console_is_terminal();

// Flushes pending output, then reads one typed line into line[0..length),
// without its line end: at most kConsoleLineMax characters, a CR before the
// LF dropped; a last line without LF still counts. Before it waits for
// input it flushes the printer's pending output too, so a printout is
// complete while the program waits; a line already read ahead (typed
// ahead, piped) is taken with no wait and no printer flush. On a
// terminal the program's own line editor runs (echo, Backspace, Esc, Enter;
// Ctrl-D on an empty line ends the input): Backspace and Esc take a UTF-8
// character as one, the limit counts bytes, and a character that does not
// fit whole is refused with the bell. A Tab stays in the line as its byte
// and is echoed "^I", two columns that Backspace and Esc remove. Returns
// false at the end of input, and from then on.
// REQUIRES: line has room for kConsoleLineMax characters.
bool console_read_line(char* line, std::size_t& length);

// Moves pending output to standard output; a failure is a run-time error.
void console_flush();

// Adds text to pending output and moves all of it as far as it goes,
// ignoring failures and Ctrl-Break: the last words of a program that is
// already ending (the run-time error report, "^C").
void console_write_unchecked(std::string_view text);
void console_flush_unchecked();

// Puts the terminal back as it was found (attributes, colour, raw mode).
// Safe to call more than once and from every way out.
void console_restore();

}  // namespace platform
