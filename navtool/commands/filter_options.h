// The filter options that dump, find, stats and map share (record_filter.h,
// near_query.h), and the --halves of find, stats and map: declared on each
// of them alike, their texts checked once the command line is read, and
// the lines of help that tell them.
#pragma once

#include <CLI/CLI.hpp>

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "navtool/geo/record_selection.h"

namespace navtool {

// The texts of the filter options as the command line gives them.
struct FilterTexts {
  std::vector<std::string> idents;  // each --ident given, a list of idents each
  std::string type, state, name, freq, box, near, radius;
  long nearest = std::numeric_limits<long>::min();  // min: not given
  bool halves = false;  // --halves, or dump: records as held, a station's halves apart
};

// The footer lines that tell the filters, for a command's help.
extern const char* const kFilterHelp;

// The footer lines that tell how a station's halves are shown, and --halves.
extern const char* const kHalvesHelp;

// Adds the filter options to command, their values going to texts.
void add_filter_options(CLI::App& command, FilterTexts& texts);

// Adds --halves, for the commands that show people stations (find, map, stats).
void add_halves_option(CLI::App& command, FilterTexts& texts);

// The selection texts ask for; a text that is wrong ends the run with
// "COMMAND: --OPTION: what is wrong".
Selection selection_of(std::string_view command, const FilterTexts& texts);

}  // namespace navtool
