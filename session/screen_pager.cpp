// The screen listing's pager. It counts every console line since the
// screenful began, so lines the command writes between listing lines take
// their rows too. The window's rows are taken at every pause decision, so a
// resized window sets the length of the next screenful.
#include "session/screen_pager.h"

#include <cstdint>
#include <string_view>

#include "platform/console.h"
#include "platform/program_records.h"

ScreenPager screen_pager;

namespace {

platform::ProgramRecord screen_pager_entry(screen_pager, "screen_pager");

constexpr char kEscape = 0x1B;
constexpr char kCtrlD = 0x04;

// Lines of one screenful: the window's rows less the prompt's row, at
// least one so a window of one row still moves.
int page_lines() {
  const int rows = platform::console_window_rows();
  return rows > 1 ? rows - 1 : 1;
}

// Shows the prompt, waits for a key that means something and acts on it.
void pause(int page) {
  constexpr std::string_view prompt = kMorePrompt;
  platform::console_write_highlighted(prompt);
  for (;;) {
    char key = kCtrlD;
    if (!platform::console_read_key(key)) key = kCtrlD;  // no more keys: as Ctrl-D
    const std::uint64_t now = platform::console_lines_written();
    if (key == ' ') {
      screen_pager.page_start = now;
      screen_pager.header_due = true;
    } else if (key == '\r' || key == '\n') {
      screen_pager.page_start = now - static_cast<std::uint64_t>(page - 1);
    } else if (key == 'q' || key == 'Q' || key == kEscape || key == kCtrlD) {
      screen_pager.stopped = true;
    } else {
      continue;
    }
    break;
  }
  platform::console_erase_line(prompt.size());
}

}  // namespace

void pager_start() {
  screen_pager.page_start = platform::console_lines_written();
  screen_pager.stopped = false;
  screen_pager.header_due = platform::console_is_terminal();
}

bool pager_line_wanted() {
  if (screen_pager.stopped) return false;
  if (!platform::console_is_interactive()) return true;
  const int page = page_lines();
  const std::uint64_t shown = platform::console_lines_written() - screen_pager.page_start;
  const std::uint64_t coming = screen_pager.header_due ? 2 : 1;
  if (shown > 0 && shown + coming > static_cast<std::uint64_t>(page)) pause(page);
  return !screen_pager.stopped;
}
