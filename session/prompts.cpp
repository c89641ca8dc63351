// The shared prompts. Every answer is one typed line: a one-letter answer
// keeps its first character upper-cased, a line answer its first characters
// up to the capacity of the field. Nothing is trimmed or checked. The menu
// is the one prompt that does not end the program at the end of input:
// there, running out of answers means the user is done, so it answers Q.
#include "session/prompts.h"

#include <array>
#include <string_view>

#include "navfiles/streams.h"
#include "platform/console.h"
#include "platform/program_exit.h"
#include "records/upper_case.h"
#include "session/program_state.h"
#include "session/screen_pager.h"

namespace {

// The answer of an empty line: the end-of-line character, carriage return.
constexpr char kEmptyAnswer = '\r';

// Writes the prompt and reads a line answer of up to 64 characters into name.
void ask_file_name(std::string_view prompt, FileName& name) {
  platform::console_write(prompt);
  std::array<char, FileName::capacity()> line;
  const std::size_t length = read_answer_line(line.data(), line.size());
  name.assign(std::string_view(line.data(), length));
}

}  // namespace

void show_menu() {
  program_state.record_status = ' ';
  for (std::string_view line : kMenuLines) {
    platform::console_write(line);
    platform::console_line_end();
  }
  platform::console_write("Enter selection: ");
  std::array<char, platform::kConsoleLineMax> line;
  std::size_t length = 0;
  if (!platform::console_read_line(line.data(), length)) {
    program_state.menu_choice = 'Q';
    return;
  }
  program_state.menu_choice = length == 0 ? kEmptyAnswer : upper_case(line[0]);
}

std::size_t read_answer_line(char* line, std::size_t limit) {
  std::array<char, platform::kConsoleLineMax> typed;
  std::size_t length = 0;
  if (!platform::console_read_line(typed.data(), length)) {
    // No more answers can come: the command ends early, so the files it
    // was writing are dropped and the earlier ones stay; the status tells
    // a failure.
    platform::console_write("End of input");
    platform::console_line_end();
    abandon_streams();
    platform::program_exit(1);
  }
  const std::size_t kept = length < limit ? length : limit;
  for (std::size_t i = 0; i < kept; ++i) line[i] = typed[i];
  return kept;
}

char read_letter_answer() {
  char first = 0;
  return read_answer_line(&first, 1) == 0 ? kEmptyAnswer : upper_case(first);
}

void ask_master_name() {
  ask_file_name("Enter Master Navaid Filename: ", program_state.master_name);
}

void ask_update_name() { ask_file_name("Enter Update Filename: ", program_state.update_name); }

void ask_rebuild_index() {
  platform::console_write("Re-Build Index? (Y|N)");
  program_state.rebuild_index = read_letter_answer() == 'Y';
}

void ask_listing_target() {
  platform::console_write("Listing to P) printer  S) screen N) none : ");
  program_state.listing_target = read_letter_answer();
  program_state.printer_lines = 100;  // the first printed record starts a page
  pager_start();                      // and the first screen line a screenful
}
