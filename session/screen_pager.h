// The pager of a screen listing: on an interactive console the listing
// stops after each screenful (the window's rows less one) at a reverse-video
// "-- More --" prompt and goes on by the key typed. On a pipe or a file, and
// for the printer or no listing, it never pauses.
#pragma once

#include <cstdint>

// The prompt of a pause, written in reverse video and erased before the
// listing goes on.
inline constexpr char kMorePrompt[] = "-- More -- (Space: page, Enter: line, Q: no more)";

struct ScreenPager {
  std::uint64_t page_start = 0;  // console lines written when this screenful began
  bool stopped = false;          // Q, Esc or Ctrl-D at a pause: no more of this command's listing
};

extern ScreenPager screen_pager;

// Starts the pager for a command's listing: a screenful begins after the
// listing prompt's line, not stopped. Called once per command.
void pager_start();

// Before each screen listing line: true when the line is to be shown.
// On an interactive console, once a screenful of console lines (listing
// lines and any others the command wrote) is shown, writes the prompt
// and waits for a key: Space shows the next screenful, Enter one more line,
// Q, Esc, Ctrl-D or the end of input no more of this listing (false from
// then on); other keys are passed over. Changes screen_pager.
bool pager_line_wanted();
