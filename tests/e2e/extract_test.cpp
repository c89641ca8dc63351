// The E command end to end: the dialogue as the user sees it, the extract
// and index files it writes, and the cases where it writes nothing.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/console_text.h"
#include "tests/support/e2e_expect.h"
#include "tests/support/fault_sessions.h"
#include "tests/support/navaid_fixtures.h"

namespace test_support {
namespace {

const NavaidRecord kDfw = make_record(
    {.ident = "DFW", .types = "A", .name = "DALLAS, TX", .lat_degrees = 32, .lon_degrees = -97});
const NavaidRecord kOkc = make_record({.ident = "OKC",
                                       .types = "V",
                                       .name = "OKLAHOMA CITY, OK",
                                       .lat_degrees = 35,
                                       .lon_degrees = -97});
const NavaidRecord kAbq = make_record({.ident = "ABQ",
                                       .types = "VA",
                                       .name = "ALBUQUERQUE, NM",
                                       .lat_degrees = 35,
                                       .lon_degrees = -106});
const NavaidRecord kElp = make_record(
    {.ident = "ELP", .types = "V", .name = "EL PASO, TX", .lat_degrees = 31, .lon_degrees = -106});
const NavaidRecord kAma = make_record({.ident = "AMA",
                                       .types = "A",
                                       .name = "AMARILLO, TX",
                                       .lat_degrees = 35,
                                       .lon_degrees = -101,
                                       .elevation = 3605});
const NavaidRecord kMaf = make_record(
    {.ident = "MAF", .types = "N", .name = "MIDLAND, TX", .lat_degrees = 31, .lon_degrees = -102});
const NavaidRecord kDen = make_record(
    {.ident = "DEN", .types = "V", .name = "DENVER, CO", .lat_degrees = 39, .lon_degrees = -104});

// Waypoints, as import makes them of a fix list, among navaids.
const NavaidRecord kHumpp = make_record(
    {.ident = "HUMPP", .types = "W", .name = "HUMPP,WA", .lat_degrees = 47, .lon_degrees = -121});
const NavaidRecord kZilly = make_record(
    {.ident = "ZILLY", .types = "W", .name = "ZILLY,IL", .lat_degrees = 40, .lon_degrees = -90});
const std::string kWithFixes = data_file({kDfw, kHumpp, kOkc, kZilly});

// Seven records in two blocks, with an empty slot the reader passes over.
const std::string kMaster = data_file({kDfw, kOkc, kAbq, empty_slot(), kElp, kAma, kMaf, kDen});

const std::string kFieldLines = lines({
    "Enter Field Names to Extract F = Facility code",
    "                             S = State code",
    "                             L = Latitude/Longitude",
    "                             I = Waypoint Id",
});

const std::string kBoundPrompts = lines({
    "Enter Lower Latitude:(dd)",
    "Enter Upper Latitude:(dd)",
    "Enter Lower Longitude:(ddd)",
    "Enter Upper Longitude:(ddd)",
});

// The console up to the field answer: the menu, E's master prompt and the
// rebuild question.
std::string dialogue_start() {
  return menu() + std::string(kMasterPrompt) + std::string(kRebuildPrompt) + kFieldLines;
}

std::string extracted_line(long count) {
  return lines({std::to_string(count) + " records Extracted"});
}

std::string clash_line(const std::string& name) {
  return lines({"File " + name + "  is an input of this command"});
}

// A screen listing line of a record whose reals are all 0 and whose
// variation direction is E: a blank status, the ident, the types, the
// 20-character name right-aligned in 25, elevation, frequency, position
// and variation.
std::string screen_line(const std::string& ident, const std::string& types, const std::string& name,
                        const std::string& elevation, const std::string& lat,
                        const std::string& lon) {
  // Padding to width; a longer text keeps all of its characters.
  const auto gap = [](const std::string& s, std::size_t width) {
    return std::string(s.size() < width ? width - s.size() : 0, ' ');
  };
  const auto pad = [&gap](const std::string& s, std::size_t width) { return s + gap(s, width); };
  const auto right = [&gap](const std::string& s, std::size_t width) { return gap(s, width) + s; };
  return lines({"      " + std::string(" ") + pad(ident, 5) + " " + pad(types, 2) + " " +
                right(pad(name, 20), 25) + " " + right(elevation, 5) + " " + right("0.0", 5) + " " +
                right(lat, 3) + ":" + right("0.0", 4) + " " + right(lon, 3) + ":" +
                right("0.0", 4) + " " + right("0", 3) + " E"});
}

TEST(ExtractCommand, EndToEnd) {
  const std::vector<E2eCase> rows = {
      {.title = "sl: the state codes, then the bounds and their echo",
       .files_in = {{"MASTER.DAT", kMaster}},
       .typed = "E\nMASTER.DAT\nN\nsl\ntx ok\n30\n37\n-104\n-94\nN\nQ\n",
       .console = dialogue_start() + lines({"Enter State codes to Extract"}) + kBoundPrompts +
                  lines({"lat: 30-37 lon: -104--94"}) + std::string(kListingPrompt) +
                  records_read_line(7) + extracted_line(4) + menu(),
       .files_out = {{"MASTER.DAT", kMaster},
                     {"AIRPORTS.EXT", written_data_file({kDfw, kOkc, kAma, kMaf})}},
       .names = {"MASTER.DAT", "AIRPORTS.EXT"}},
      {.title = "L I: the bounds before the ids",
       .files_in = {{"MASTER.DAT", kMaster}},
       .typed = "E\nMASTER.DAT\nN\nL I\n30\n37\n-104\n-94\nokc  dfw  elp\nN\nQ\n",
       .console = dialogue_start() + kBoundPrompts + lines({"lat: 30-37 lon: -104--94"}) +
                  lines({"Enter Ids to Extract"}) + std::string(kListingPrompt) +
                  records_read_line(7) + extracted_line(2) + menu(),
       .files_out = {{"MASTER.DAT", kMaster}, {"AIRPORTS.EXT", written_data_file({kDfw, kOkc})}},
       .names = {"MASTER.DAT", "AIRPORTS.EXT"}},
      {.title = "with the index: the copied idents in input order, listed on the screen",
       .files_in = {{"MASTER.DAT", kMaster}},
       .typed = "E\nMASTER.DAT\ny\ni\nDEN  AMA  DFW  \nS\nQ\n",
       .console = dialogue_start() + lines({"Enter Ids to Extract"}) + std::string(kListingPrompt) +
                  screen_line("DFW", "A", "DALLAS, TX", "0", "32", "-97") +
                  screen_line("AMA", "A", "AMARILLO, TX", "3605", "35", "-101") +
                  screen_line("DEN", "V", "DENVER, CO", "0", "39", "-104") + records_read_line(7) +
                  extracted_line(3) + menu(),
       .files_out = {{"MASTER.DAT", kMaster},
                     {"AIRPORTS.EXT", written_data_file({kDfw, kAma, kDen})},
                     {"AIRINDEX.NEW", index_file({kDfw, kAma, kDen})}},
       .names = {"MASTER.DAT", "AIRPORTS.EXT", "AIRINDEX.NEW"}},
      {.title = "F by W: the waypoints among the navaids",
       .files_in = {{"NAV.DAT", kWithFixes}},
       .typed = "E\nNAV.DAT\nN\nf\nw\nN\nQ\n",
       .console = dialogue_start() + lines({"Enter Facility types to Extract"}) +
                  std::string(kListingPrompt) + records_read_line(4) + extracted_line(2) + menu(),
       .files_out = {{"AIRPORTS.EXT", written_data_file({kHumpp, kZilly})}},
       .names = {"NAV.DAT", "AIRPORTS.EXT"}},
      {.title = "an empty input file: both files created, counts 0",
       .files_in = {{"EMPTY.DAT", ""}},
       .typed = "E\nEMPTY.DAT\nY\nF\nV\nN\nQ\n",
       .console = dialogue_start() + lines({"Enter Facility types to Extract"}) +
                  std::string(kListingPrompt) + records_read_line(0) + extracted_line(0) + menu(),
       .files_out = {{"EMPTY.DAT", ""},
                     {"AIRPORTS.EXT", written_data_file({})},
                     {"AIRINDEX.NEW", index_file({})}},
       .names = {"EMPTY.DAT", "AIRPORTS.EXT", "AIRINDEX.NEW"}},
      {.title = "a missing master file: nothing asked, nothing created",
       .files_in = {},
       .typed = "E\nNOSUCH.DAT\nQ\n",
       .console =
           menu() + std::string(kMasterPrompt) + update_file_not_found("NOSUCH.DAT") + menu(),
       .files_out = {},
       .names = {}},
      {.title = "the extract file is the master file, under another name",
       .files_in = {{"AIRPORTS.EXT", kMaster}},
       .typed = "E\n./AIRPORTS.EXT\nQ\n",
       .console = menu() + std::string(kMasterPrompt) + clash_line("AIRPORTS.EXT") + menu(),
       .files_out = {{"AIRPORTS.EXT", kMaster}},
       .names = {"AIRPORTS.EXT"}},
      {.title = "the printer file is the master file: a listing to it would never end",
       .files_in = {{"LPT1", kMaster}},
       .typed = "E\nLPT1\nQ\n",
       .console = menu() + std::string(kMasterPrompt) + clash_line("LPT1") + menu(),
       .files_out = {{"LPT1", kMaster}},
       .names = {"LPT1"}},
      {.title = "the index file is the master file",
       .files_in = {{"AIRINDEX.NEW", kMaster}},
       .typed = "E\nAIRINDEX.NEW\nY\nQ\n",
       .console = menu() + std::string(kMasterPrompt) + std::string(kRebuildPrompt) +
                  clash_line("AIRINDEX.NEW") + menu(),
       .files_out = {{"AIRINDEX.NEW", kMaster}},
       .names = {"AIRINDEX.NEW"}},
      {.title = "no index asked: a master named like the index is only read; no letters copy all",
       .files_in = {{"AIRINDEX.NEW", kMaster}},
       .typed = "E\nAIRINDEX.NEW\nN\n\nN\nQ\n",
       .console = dialogue_start() + std::string(kListingPrompt) + records_read_line(7) +
                  extracted_line(7) + menu(),
       .files_out = {{"AIRINDEX.NEW", kMaster},
                     {"AIRPORTS.EXT",
                      written_data_file({kDfw, kOkc, kAbq, kElp, kAma, kMaf, kDen})}},
       .names = {"AIRINDEX.NEW", "AIRPORTS.EXT"}},
  };
  for (const E2eCase& row : rows) run_case(row);
}

// One answer at the ids or the bound prompts, typed through the whole E
// command on kMaster, and the records it copies.
struct AnswerRow {
  std::string title;
  std::string fields;                // the field answer: I or L
  std::vector<std::string> answers;  // typed after the field answer
  std::string prompts_and_echo;      // the console between the field lines and the listing prompt
  std::vector<NavaidRecord> copied;
};

void run_answer_rows(const std::vector<AnswerRow>& rows) {
  for (const AnswerRow& row : rows) {
    std::string typed = "E\nMASTER.DAT\nN\n" + row.fields + "\n";
    for (const std::string& answer : row.answers) typed += answer + "\n";
    typed += "N\nQ\n";
    run_case(
        {.title = row.title,
         .files_in = {{"MASTER.DAT", kMaster}},
         .typed = typed,
         .console = dialogue_start() + row.prompts_and_echo + std::string(kListingPrompt) +
                    records_read_line(7) + extracted_line(static_cast<long>(row.copied.size())) +
                    menu(),
         .files_out = {{"MASTER.DAT", kMaster}, {"AIRPORTS.EXT", written_data_file(row.copied)}},
         .names = {"MASTER.DAT", "AIRPORTS.EXT"}});
  }
}

// An id is found as a word of the answer as well as by its five characters.
TEST(ExtractCommand, IdsAnswers) {
  const std::string prompt = lines({"Enter Ids to Extract"});
  const auto row = [&prompt](std::string answer, std::vector<NavaidRecord> copied) {
    return AnswerRow{.title = "ids \"" + answer + "\"",
                     .fields = "I",
                     .answers = {answer},
                     .prompts_and_echo = prompt,
                     .copied = std::move(copied)};
  };
  run_answer_rows({
      row("DFW", {kDfw}),
      row("dfw", {kDfw}),
      row("DFW AMA", {kDfw, kAma}),
      row("DFW,AMA", {kDfw, kAma}),
      row(" , DEN,ELP ,", {kElp, kDen}),
      row("DFW  AUS", {kDfw}),  // the five characters with their spaces
      row("XDFW  ", {kDfw}),    // still a run of five inside a longer word
      row("DF", {}),
      row("DFWX", {}),
      row("DFW;AMA", {}),  // only spaces and commas part words
      row("", {}),
  });
}

// A bound is taken only as a whole number, spaces around it aside; any
// other answer is refused with a line and its prompt asked again.
TEST(ExtractCommand, BoundAnswers) {
  const std::string refused = lines({"Whole degrees only, e.g. 32 or -97"});
  const std::string lower_lat = lines({"Enter Lower Latitude:(dd)"});
  const std::string upper_lat = lines({"Enter Upper Latitude:(dd)"});
  const std::string lower_lon = lines({"Enter Lower Longitude:(ddd)"});
  const std::string upper_lon = lines({"Enter Upper Longitude:(ddd)"});
  const std::string texas_box = lines({"lat: 30-37 lon: -104--94"});
  const std::vector<NavaidRecord> in_box = {kDfw, kOkc, kAma, kMaf};
  const auto row = [](std::string title, std::vector<std::string> answers, std::string console,
                      std::vector<NavaidRecord> copied) {
    return AnswerRow{.title = std::move(title),
                     .fields = "L",
                     .answers = std::move(answers),
                     .prompts_and_echo = std::move(console),
                     .copied = std::move(copied)};
  };
  run_answer_rows({
      row("plain whole numbers", {"30", "37", "-104", "-94"}, kBoundPrompts + texas_box, in_box),
      row("spaces around a number, signs and hexadecimal", {"30 ", " +37", " -$68 ", "-94  "},
          kBoundPrompts + texas_box, in_box),
      row("a decimal point is refused, then a whole number taken",
          {"45.5", "30", "37", "-104", "-94"}, lower_lat + refused + kBoundPrompts + texas_box,
          in_box),
      row("a compass letter is refused", {"30", "37", "104W", "-104", "-94"},
          lower_lat + upper_lat + lower_lon + refused + lower_lon + upper_lon + texas_box, in_box),
      row("empty, blank and lone signs are refused, again and again",
          {"30", "", "   ", "-", "$", "37", "-104", "-94"},
          lower_lat + upper_lat + refused + upper_lat + refused + upper_lat + refused + upper_lat +
              refused + upper_lat + lower_lon + upper_lon + texas_box,
          in_box),
      row("beyond 16 bits refused, the ends of the range taken",
          {"32768", "30", "37", "-32768", "$8000", "-94"},
          lower_lat + refused + lower_lat + upper_lat + lower_lon + upper_lon + refused +
              upper_lon + lines({"lat: 30-37 lon: -32768--94"}),
          {kDfw, kOkc, kAbq, kElp, kAma, kMaf}),
  });
}

// The end of input at a bound prompt ends the program as at any prompt,
// dropping the extract it had begun.
TEST(ExtractCommand, EndOfInputAtABoundPrompt) {
  run_case({.title = "end of input after a refused bound",
            .files_in = {{"MASTER.DAT", kMaster}},
            .typed = "E\nMASTER.DAT\nN\nL\n30\n37.5\n",
            .console = dialogue_start() +
                       lines({"Enter Lower Latitude:(dd)", "Enter Upper Latitude:(dd)",
                              "Whole degrees only, e.g. 32 or -97", "Enter Upper Latitude:(dd)"}) +
                       end_of_input(),
            .files_out = {{"MASTER.DAT", kMaster}},
            .names = {"MASTER.DAT"},
            .status = 1});
}

// Every file operation of an extract with the index failing in turn: the
// second (opening the master, after the folder lock) says the master cannot
// be read, every other one ends in the run-time error report with the
// system's error number; the master is never changed. The countdown ends
// at the first run that meets no fault.
TEST(ExtractCommand, EachFileOperationFailingInTurn) {
  run_fault_countdown({
      .title = "E",
      .inputs = {{"MASTER.DAT", kMaster}},
      .typed = "E\nMASTER.DAT\nY\ni\nDEN  AMA  DFW  \nN\nQ\n",
      .most_runs = 200,
      // The rest of the typed lines then go to the menu.
      .input_run_head = menu() + std::string(kMasterPrompt) +
                        lines({"Update File MASTER.DAT  cannot be read: Input/output error"}),
      .complete = dialogue_start() + lines({"Enter Ids to Extract"}) + std::string(kListingPrompt) +
                  records_read_line(7) + extracted_line(3) + menu(),
      .complete_files = {{"AIRPORTS.EXT", written_data_file({kDfw, kAma, kDen})},
                         {"AIRINDEX.NEW", index_file({kDfw, kAma, kDen})}},
  });
}

}  // namespace
}  // namespace test_support
