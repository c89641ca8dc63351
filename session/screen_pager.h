// The pager of a screen listing: on an interactive console the listing
// stops after each screenful (the window's rows less one) at a reverse-video
// "-- More --" prompt and goes on by the key typed. On a pipe or a file, and
// for the printer or no listing, it never pauses. On a terminal each
// screenful that the listing starts or that Space brings begins with the
// listing's header line, which takes a row of it.
#pragma once

#include <cstdint>

// The prompt of a pause, written in reverse video and erased before the
// listing goes on.
inline constexpr char kMorePrompt[] = "-- More -- (Space: page, Enter: line, Q: no more)";

struct ScreenPager {
  std::uint64_t page_start = 0;  // console lines written when this screenful began
  bool stopped = false;          // Q, Esc or Ctrl-D at a pause: no more of this command's listing
  bool header_due = false;  // on a terminal: the listing writes its header before its next line

  bool operator==(const ScreenPager&) const = default;
};

extern ScreenPager screen_pager;

// Starts the pager for a command's listing: a screenful begins after the
// listing prompt's line, not stopped, with the header due on a terminal.
// Called once per command.
void pager_start();

// Before each screen listing line: true when the line is to be shown.
// On an interactive console, once a screenful of console lines (listing
// lines, the header and any others the command wrote) is shown, or would
// be by the line and the header due, writes the prompt and waits for a
// key: Space shows the next screenful (the header due again), Enter one
// more line,
// Q, Esc, Ctrl-D or the end of input no more of this listing (false from
// then on); other keys are passed over. Changes screen_pager.
bool pager_line_wanted();
