// ProgramState: the answers typed at the menu and the shared prompts, and
// the listing's settings, through which the commands and the record listing
// talk to each other. One instance lives for the whole run; the program
// sets every field before anything reads it. What a sort is for is its own
// record (commands/sort_job.h).
#pragma once

#include <cstdint>

#include "records/counted_string.h"

struct ProgramState {
  char menu_choice = ' ';          // upper-cased first character of the menu answer
  char listing_target = 'N';       // N: nowhere, P: printer, anything else: screen
  std::int16_t printer_lines = 0;  // record lines on the current printer page; >56 starts a page
  bool rebuild_index = false;      // a new index file is asked for
  char record_status = ' ';  // status letter for the listing (kStatus... of listing.h, or space)
  FileName master_name;      // typed at the master file prompt
  FileName update_name;      // typed at the update file prompt
  std::int16_t sort_result = 0;  // result code of the last sort run by L, S or U
  // The menu clears it before each command, which sets it as its last step:
  // a command that ends early (an input not found, not readable or
  // refused, a failed sort) leaves it false.
  bool command_completed = false;
  bool stop_on_error = false;  // -e: the run ends at the first command that does not complete

  bool operator==(const ProgramState&) const = default;
};

extern ProgramState program_state;

// The fixed file names.
inline constexpr const char kDefaultOutputName[] = "AIRPORTS.NEW";
inline constexpr const char kIndexFileName[] = "AIRINDEX.NEW";
inline constexpr const char kSortedUpdateName[] = "AIRPORTS.TMP";
inline constexpr const char kExtractFileName[] = "AIRPORTS.EXT";
