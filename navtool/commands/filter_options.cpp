/*
 * Binds the record filter options to a FilterTexts, then turns the filled texts into the Selection
 * that a command reads its records through. The two add functions run while a command is declared;
 * selection_of runs after the command line is parsed, since until then the texts hold only their
 * defaults. Parsing writes straight into the Selection's filter and near query, and the first text
 * found wrong ends the run, so a caller gets back a Selection only when every text given was
 * accepted.
 */
#include "navtool/commands/filter_options.h"

#include "navtool/access/facility_kind.h"
#include "navtool/access/typed_distance.h"
#include "navtool/commands/command_line.h"
#include "navtool/run/tool_exit.h"

namespace navtool {
namespace {

// Fails with "COMMAND: --OPTION: what is wrong".
void check_filter(std::string_view command, const char* option, const char* wrong) {
  // The parsers return null for a good text and otherwise the words that say what is wrong, so
  // their result can be passed straight in.
  if (wrong != nullptr) fail(std::string(command) + ": " + option + ": " + wrong);
}

}  // namespace

// Ends without a newline, so it goes last in a footer; text put after it would run on from its
// last line.
const char* const kFilterHelp =
    "Filters (a record must pass every one given):\n"
    "  --ident ORD,BOS or 'K*'  the ident, one of these, each exact or a pattern (* any\n"
    "                           run, ? any one, [A-C] one of a set); letters match\n"
    "                           either case; given again, adds to the idents\n"
    "  --type V,VT,N            a letter selects every record that holds that facility\n"
    "                           code, as E does (V: V, VD and VT); two letters, that\n"
    "                           type exactly; a pattern, the type ('?': one code)\n"
    "  --state WA,OR            the state code (after the comma of the name)\n"
    "  --name 'SPRINGFIELD*'    the name or its town before the comma, a pattern\n"
    "  --freq 108.0-112.0       a frequency range, both ends included, or one: 365\n"
    "  --box LAT1,LAT2,LON1,LON2  the southern latitude first; a first longitude\n"
    "                           east of the second crosses the date line\n"
    "  --near LAT,LON or IDENT  order by great-circle distance from the point (or the\n"
    "                           record of that ident) and add the columns distance_nm,\n"
    "                           bearing_true and bearing_mag: the bearing from the\n"
    "                           record to the point, true and by the record's own\n"
    "                           variation (for a VOR, the radial the point is on)\n"
    "  --radius 60nm            with --near: at most this far (nm, km or mi; nm\n"
    "                           when no unit is given)\n"
    "  --nearest N              with --near: the N nearest\n"
    "A latitude or longitude is decimal degrees (47.435, -122.31), degrees and\n"
    "minutes as the listing shows them (47:26.1, -122:-18.6) or either with a\n"
    "hemisphere letter before or after (N47 26.1, 122.31W); a position LAT,LON,\n"
    "or with both letters the two without a comma: 'N47 26.1 W122 18.6'.";

// Ends with a newline, so that kFilterHelp can follow it directly.
const char* const kHalvesHelp =
    "Records of one code each that differ in nothing else, as the halves U writes\n"
    "of a VORTAC or VOR-DME (SEA V and SEA T), are one station: shown as the\n"
    "record they were (SEA VT), before the filters. --halves shows them apart.\n";

// CLI11 keeps references to the fields of texts and fills them when it parses, so texts must
// outlive the command's parsing.
void add_filter_options(CLI::App& command, FilterTexts& texts) {
  // One value each time it is given, every time kept: a list of its own
  // would take the file names after it.
  takes_text(command.add_option("--ident", texts.idents, "Idents, as in ORD,BOS or 'K*'")
                 ->expected(1)
                 ->allow_extra_args(false)
                 ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll));
  // The types come from the facility table, so a type added there is offered here too; entries
  // with an empty type are passed over.
  std::vector<std::string> types;
  for (const FacilityKindText& kind : kFacilityKindTexts)
    if (!kind.type.empty()) types.emplace_back(kind.type);
  takes_open_list(
      command.add_option("--type", texts.type, "Facility codes (V: V, VD, VT) or types (VT)"),
      types);
  takes_text(command.add_option("--state", texts.state, "State codes, as in WA,OR"));
  takes_text(command.add_option("--name", texts.name, "Name or town, a pattern ('SPRING*')"));
  takes_text(command.add_option("--freq", texts.freq, "Frequencies LOW-HIGH, as in 108.0-112.0"));
  takes_text(command.add_option("--box", texts.box, "LAT1,LAT2,LON1,LON2, the southern first"));
  takes_text(
      command.add_option("--near", texts.near, "LAT,LON or IDENT: nearest first, with distances"));
  takes_text(command.add_option("--radius", texts.radius,
                                "With --near: at most this far, as in 60, 60nm, 110km, 70mi"));
  takes_text(command.add_option("--nearest", texts.nearest, "With --near: the N nearest"));
}

// Apart from the other filters because dump sets halves itself and offers no such flag.
void add_halves_option(CLI::App& command, FilterTexts& texts) {
  command.add_flag("--halves", texts.halves,
                   "Show a station's halves apart, as the file holds them");
}

Selection selection_of(std::string_view command, const FilterTexts& texts) {
  const std::string name(command);
  Selection selection;
  // The sense turns round here: without --halves the halves are joined, while dump, which sets
  // halves, gets the records as held.
  selection.join_halves = !texts.halves;
  RecordFilter& filter = selection.filter;
  // Every --ident goes into the same filter: ORD,BOS and then 'K*' leave three idents to match.
  for (const std::string& text : texts.idents)
    check_filter(name, "--ident", parse_ident_filter(text, filter));
  // Copied as typed with no parser to refuse it; an empty name stands for no name filter.
  filter.name = texts.name;
  if (!texts.type.empty()) check_filter(name, "--type", parse_type_filter(texts.type, filter));
  if (!texts.state.empty()) check_filter(name, "--state", parse_state_filter(texts.state, filter));
  if (!texts.freq.empty()) check_filter(name, "--freq", parse_freq_filter(texts.freq, filter));
  if (!texts.box.empty()) check_filter(name, "--box", parse_box_filter(texts.box, filter));
  // Must come before --radius and --nearest, which both look at near.active to tell whether there
  // is a point to measure from.
  NearQuery& near = selection.near;
  if (!texts.near.empty()) check_filter(name, "--near", parse_near(texts.near, near));
  if (!texts.radius.empty()) {
    if (!near.active) fail(name + ": --radius needs --near");
    // The radius is kept in nautical miles whatever unit was typed: 110km becomes about 59.4.
    check_filter(name, "--radius", parse_distance_nm(texts.radius, near.radius_nm));
    near.has_radius = true;
  }
  // The default is the lowest long rather than 0, so that a typed 0 or -5 gets here and is refused
  // instead of passing for an option not given.
  if (texts.nearest != std::numeric_limits<long>::min()) {
    if (!near.active) fail(name + ": --nearest needs --near");
    if (texts.nearest < 1) fail(name + ": --nearest: must be 1 or more");
    // The check above has to come first: a negative number turned into size_t would become a huge
    // count.
    near.nearest = static_cast<std::size_t>(texts.nearest);
  }
  return selection;
}

}  // namespace navtool
