// The U command end to end: the merge decisions and their listing, the new
// master and index, the totals, the temporary file, every failure path and
// the files it leaves, and the inputs it refuses to destroy.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/console_text.h"
#include "tests/support/e2e_expect.h"
#include "tests/support/fault_sessions.h"
#include "tests/support/navaid_fixtures.h"
#include "tests/support/sort_console.h"

namespace test_support {
namespace {

// Positions are left at their default, so records made here differ by ident, type and name alone.
// Tests in which the position matters use Station instead.
NavaidRecord rec(const char* ident, const char* types, const char* name) {
  return make_record({.ident = ident, .types = types, .name = name});
}

// The sort fields are not asked for, because U sorts both files by ident and then type. A missing
// or clashing file can end the dialogue before the listing prompt, and those cases build their
// text separately.
std::string dialogue() {
  return std::string(kUpdatePrompt) + std::string(kMasterPrompt) + std::string(kRebuildPrompt) +
         std::string(kListingPrompt);
}

// The totals: the refused line only when some were refused.
std::string totals(long copied, long added, long updated, long deleted, long refused = 0) {
  // Pads to five places and leaves longer numbers whole. The size test must come before the
  // subtraction, which is unsigned and would wrap round for six digits or more.
  const auto five = [](long n) {
    const std::string digits = std::to_string(n);
    return std::string(digits.size() < 5 ? 5 - digits.size() : 0, ' ') + digits;
  };
  // Deleted and refused records do not count as written. With 2 copied, 2 added, 3 updated and 1
  // deleted, the last line shows 7.
  return lines({"", five(copied) + " Records copied.", five(added) + " Records added.",
                five(updated) + " Records updated.", five(deleted) + " Records deleted."}) +
         (refused == 0 ? "" : lines({five(refused) + " Records refused."})) +
         lines({five(copied + added + updated) + "  Total records written.", ""});
}

// The console of both sorts: the update file's counts, the master's, the
// reader's line when the sorted update runs out, then the totals.
std::string merged(long updates, long update_items, long masters, long master_items, long copied,
                   long added, long updated, long deleted) {
  // There is no room for listing lines here, so this fits runs that list nowhere or on the
  // printer. The reader's line counts update items, not the master's. The figures can be checked
  // against each other when nothing is refused: copied, updated and deleted add up to the master
  // items, and added, updated and deleted to the update items.
  return input_phase_line(updates, update_items) + count_line(update_items, " records processed.") +
         input_phase_line(masters, master_items) + records_read_line(update_items) +
         totals(copied, added, updated, deleted);
}

// Follows the failure line of either sort. The limit applies to items, so 16,384 records of two
// types already pass it.
const std::string kTooMany = lines({"", "Sort Error: can only sort 32767 records"});

// A master and an update that meet every decision: AAA updated, BBB copied,
// CCC deleted ("*D"), DDD added although marked, EEE's T record replaced
// and its V record copied, FFF updated ("*d" is no mark), GGG added.
const NavaidRecord kAaa = rec("AAA", "V", "ALPHA,CA");
const NavaidRecord kBbb = rec("BBB", "V", "BRAVO,TX");
const NavaidRecord kCcc = rec("CCC", "N", "CHARLIE,AZ");
// One record with two types becomes two items, EEE T and EEE V, and each is matched separately.
// That is why five master records count as six items.
const NavaidRecord kEee = rec("EEE", "VT", "ECHO,NV");
const NavaidRecord kFff = rec("FFF", "V", "FOX,OR");
const NavaidRecord kAaaNew = rec("AAA", "V", "ALPHA NEW,CA");
// The mark is the start of the name, and ident and type must still match the master's CCC N for
// the deletion to find its record.
const NavaidRecord kCccDelete = rec("CCC", "N", "*DELETE");
// Its name starts with the deletion mark, but the master has no DDD to delete, so the record is
// added with that name unchanged.
const NavaidRecord kDddMarked = rec("DDD", "V", "*DOOMED");
const NavaidRecord kEeeTacan = rec("EEE", "T", "ECHO TACAN,NV");
// The mark is told by case: a small d makes this an ordinary new name that replaces FOX,OR.
const NavaidRecord kFffLower = rec("FFF", "V", "*delete,OR");
const NavaidRecord kGgg = rec("GGG", "N", "GOLF,WA");
// Neither file is in key order, so the merge depends on both sorts having run first.
const std::string kMaster = data_file({kBbb, kEee, kAaa, kFff, kCcc});
const std::string kUpdate =
    data_file({kGgg, kFffLower, kAaaNew, kDddMarked, kCccDelete, kEeeTacan});

TEST(UpdateCommandTest, EveryDecisionListedOnThePrinter) {
  // Seven records: the two copied, the two added and the three updated. EEE ends as two separate
  // records, because its T half was replaced and its V half was not.
  const std::vector<NavaidRecord> result = {
      kAaaNew, kBbb, kDddMarked, kEeeTacan, with_type(kEee, 'V'), kFffLower, kGgg};
  const auto line = [](std::string_view status, const char* ident, const char* type,
                       const char* name) {
    return listing_line(Target::printer, status, ident, type, name);
  };
  // The first six lines, with a blank status, are the sorted update as the first sort lists it;
  // the master's sort adds no lines of its own. In the merge an update prints the old record and
  // then the new one, and a deletion prints the master's record, not the one carrying the mark.
  const std::string printout =
      printer_page_header() + line(kBlank, "AAA", "V", "ALPHA NEW,CA") +
      line(kBlank, "CCC", "N", "*DELETE") + line(kBlank, "DDD", "V", "*DOOMED") +
      line(kBlank, "EEE", "T", "ECHO TACAN,NV") + line(kBlank, "FFF", "V", "*delete,OR") +
      line(kBlank, "GGG", "N", "GOLF,WA") + line(kOld, "AAA", "V", "ALPHA,CA") +
      line(kUpdated, "AAA", "V", "ALPHA NEW,CA") + line(kCopied, "BBB", "V", "BRAVO,TX") +
      line(kDeleted, "CCC", "N", "CHARLIE,AZ") + line(kAdded, "DDD", "V", "*DOOMED") +
      line(kOld, "EEE", "T", "ECHO,NV") + line(kUpdated, "EEE", "T", "ECHO TACAN,NV") +
      line(kCopied, "EEE", "V", "ECHO,NV") + line(kOld, "FFF", "V", "FOX,OR") +
      line(kUpdated, "FFF", "V", "*delete,OR") + line(kAdded, "GGG", "N", "GOLF,WA");
  // The listing goes to LPT1, a file in the same folder, so the console shows nothing but the
  // prompts, the counts and the totals.
  run_case({"all four decisions, with the index",
            {{"UPD", kUpdate}, {"NAV", kMaster}},
            "u\nUPD\nNAV\ny\np\nq\n",
            menu() + dialogue() + merged(6, 6, 5, 6, 2, 2, 3, 1) + menu(),
            {{"UPD", kUpdate},
             {"NAV", kMaster},
             {"AIRPORTS.NEW", written_data_file(result)},
             {"AIRINDEX.NEW", index_file(result)},
             {"LPT1", printout}},
            {"UPD", "NAV", "AIRPORTS.NEW", "AIRINDEX.NEW", "LPT1"}});
}

// Without a listing the place of the reader's line among the decisions cannot be seen, so this run
// lists on the screen.
TEST(UpdateCommandTest, ReaderLineFallsWhereTheUpdatesRunOut) {
  const auto line = [](std::string_view status, const char* ident, const char* name) {
    return listing_line(Target::screen, status, ident, "V", name);
  };
  const std::string upd = data_file({kAaaNew});
  // Sorted, AAA comes before BBB. The only update is used up on AAA, so the next read finds the
  // end and the reader's line falls between the AAA pair and the copy of BBB.
  const std::string nav = data_file({kBbb, kAaa});
  run_case({"listed on the screen",
            {{"UPD", upd}, {"NAV", nav}},
            "u\nUPD\nNAV\nn\ns\nq\n",
            menu() + dialogue() + input_phase_line(1, 1) + line(kBlank, "AAA", "ALPHA NEW,CA") +
                count_line(1, " records processed.") + input_phase_line(2, 2) +
                line(kOld, "AAA", "ALPHA,CA") + line(kUpdated, "AAA", "ALPHA NEW,CA") +
                records_read_line(1) + line(kCopied, "BBB", "BRAVO,TX") + totals(1, 0, 1, 0) +
                menu(),
            {{"AIRPORTS.NEW", written_data_file({kAaaNew, kBbb})}},
            {"UPD", "NAV", "AIRPORTS.NEW"}});
}

TEST(UpdateCommandTest, EqualKeysEmptyAndMissingFiles) {
  // Keys of 0x7F bytes: exhaustion is told by the streams, not by the key.
  const NavaidRecord k7f = rec("\x7F\x7F\x7F\x7F\x7F", "\x7F", "HIGH");
  // These two share ident and type and differ in name alone. SECOND is met first and replaces the
  // master's AAA; FIRST then finds no master record left and is added. The totals are one updated
  // and one added, and SECOND stands before FIRST in the result.
  const NavaidRecord kFirst = rec("AAA", "V", "FIRST,CA");
  const NavaidRecord kSecond = rec("AAA", "V", "SECOND,CA");
  // No index and no listing, so these rows compare the counts and the new master alone.
  const std::string typed = "u\nUPD\nNAV\nn\nn\nq\n";
  const auto new_master = [](const std::vector<NavaidRecord>& records) {
    return FileImage{"AIRPORTS.NEW", written_data_file(records)};
  };
  // The sorted update AIRPORTS.TMP is missing from this list on purpose: it must be gone once the
  // merge is done.
  const std::vector<std::string> all = {"UPD", "NAV", "AIRPORTS.NEW"};
  // The engine hands two equal items back in the reverse of their input
  // order, so the second of two equal records is met first.
  const E2eCase rows[] = {
      {"two update records for one key: the first met replaces, the second is added",
       {{"UPD", data_file({kFirst, kSecond})}, {"NAV", data_file({kAaa})}},
       typed,
       menu() + dialogue() + merged(2, 2, 1, 1, 0, 1, 1, 0) + menu(),
       {new_master({kSecond, kFirst})},
       all},
      {"an empty update file copies every master record",
       {{"UPD", ""}, {"NAV", data_file({k7f, kEee, kBbb})}},
       typed,
       menu() + dialogue() + merged(0, 0, 3, 4, 4, 0, 0, 0) + menu(),
       {{"UPD", ""}, new_master({kBbb, with_type(kEee, 'T'), with_type(kEee, 'V'), k7f})},
       all},
      {"an empty master file adds every update record",
       {{"UPD", data_file({kGgg, k7f, kDddMarked})}, {"NAV", ""}},
       typed,
       menu() + dialogue() + merged(3, 3, 0, 0, 0, 3, 0, 0) + menu(),
       {{"NAV", ""}, new_master({kDddMarked, kGgg, k7f})},
       all},
      {"a missing update file: nothing is created",
       {{"NAV", kMaster}},
       "u\nNOPE\nNAV\ny\nq\n",
       menu() + std::string(kUpdatePrompt) + std::string(kMasterPrompt) +
           std::string(kRebuildPrompt) + file_not_found("NOPE") + menu(),
       {{"NAV", kMaster}},
       {"NAV"}},
      {"a missing master file: the sorted update goes too, no index is made",
       {{"UPD", kUpdate}},
       "u\nUPD\nNOPE\ny\nn\nq\n",
       menu() + dialogue() + input_phase_line(6, 6) + count_line(6, " records processed.") +
           file_not_found("NOPE") + menu(),
       {{"UPD", kUpdate}},
       {"UPD"}},
      {"a master named like the sorted update, not there: not found, not the sorted update",
       {{"UPD", kUpdate}},
       "u\nUPD\nAIRPORTS.TMP\nn\nn\nq\n",
       menu() + dialogue() + input_phase_line(6, 6) + count_line(6, " records processed.") +
           file_not_found("AIRPORTS.TMP") + menu(),
       {{"UPD", kUpdate}},
       {"UPD"}},
      {"the new master as master file is updated in place",
       {{"UPD", data_file({kAaaNew})}, {"AIRPORTS.NEW", data_file({kBbb, kAaa})}},
       "u\nUPD\nAIRPORTS.NEW\nn\nn\nq\n",
       menu() + dialogue() + merged(1, 1, 2, 2, 1, 0, 1, 0) + menu(),
       {new_master({kAaaNew, kBbb})},
       {"UPD", "AIRPORTS.NEW"}},
  };
  // A missing update file is noticed before the listing question, but a missing master not until
  // the update has been sorted. That is why the second case still prints the update's counts, and
  // why its temporary file has to be removed afterwards.
  for (const E2eCase& row : rows) run_case(row);
}

// Stations of the ident AB, type N, at whole degrees.
struct Station {
  // The state is part of the name, after the comma; a name without a comma has none.
  const char* name;
  // South and west are negative.
  int lat, lon;
};

// Ident and type are fixed, so all stations share one key, and only state and position can tell
// them apart.
NavaidRecord ab(const Station& s) {
  return make_record(
      {.ident = "AB", .types = "N", .name = s.name, .lat_degrees = s.lat, .lon_degrees = s.lon});
}

// Keeps the given order, which matters because equal items come back from the sort in an order
// that depends on it.
std::vector<NavaidRecord> abs_of(const std::vector<Station>& stations) {
  std::vector<NavaidRecord> out;
  for (const Station& s : stations) out.push_back(ab(s));
  return out;
}

// A station's line on the screen.
std::string screen(std::string_view status, const Station& s) {
  // Pads to three places and adds zero minutes, so 31 gives " 31: 0.0" and -84 gives "-84: 0.0".
  const auto degrees = [](int d) {
    const std::string digits = std::to_string(d);
    return std::string(digits.size() < 3 ? 3 - digits.size() : 0, ' ') + digits + ": 0.0";
  };
  return listing_line(Target::screen, status, "AB", "N", s.name, degrees(s.lat), degrees(s.lon));
}

std::string screens(std::string_view status, const std::vector<Station>& stations) {
  std::string out;
  for (const Station& s : stations) out += screen(status, s);
  return out;
}

// A key the master holds more than once. The engine hands two or three
// equal items back in the reverse of their input order (and a run of
// identical records in any order is the same), so the sorted update and
// the master's items of the key come in the reverse of their files' order.
TEST(UpdateCommandTest, ARepeatedKeyPairsByStateThenPosition) {
  // Both have the same state and the same place, so an update meant for either one fits both and
  // has to be refused.
  const Station putney{"PUTNY,GA", 31, -84}, putney2{"PUTNY 2,GA", 31, -84};
  const Station tomhi{"TOMHI,TX", 29, -95}, rome{"ROME,GA", 34, -85};
  const Station tomhi_new{"TOMHI NEW,TX", 29, -95}, rome_new{"ROME NEW,GA", 34, -85};
  // PUTNY NEW fits two records once PUTNY 2 is in the master. OCALA is in FL, a state none of the
  // master's stations has.
  const Station putney_new{"PUTNY NEW,GA", 31, -84}, ocala{"OCALA,FL", 29, -82};
  // GA narrows the choice to the Georgia stations, but no station lies at 40, -80.
  const Station elsewhere{"NEWTOWN,GA", 40, -80};
  // A pair of opposites: the first has a state and a place that matches nothing, and still deletes
  // Putney as the only GA record. The second lies exactly at Putney's place but has no state, and
  // is refused. So the state comes first, and a matching place cannot replace it.
  const Station delete_ga{"*DELETE,GA", 0, 0}, delete_bare{"*DELETE", 31, -84};
  const Station many{"MANY,GA", 30, -90}, other{"OTHER,GA", 30, -91};
  // The 65 records on a side are identical, so the order in which the sort returns them makes no
  // difference to the expected files.
  const std::vector<Station> many_masters(65, many), many_updates(65, other);

  struct Row {
    const char* title;
    std::vector<Station> update, master;  // in file order
    std::vector<Station> sorted_update;   // as the first sort lists them
    std::string merge_listing;            // from the reader's line to the last master record
    std::vector<Station> result;          // AIRPORTS.NEW
    // Inside Row this name hides the function totals. The table below is outside the struct, so
    // its rows still call the function to fill this field.
    std::string totals;
  };
  // In the first row the master's items come back as TOMHI, PUTNY. TX fits only Tomhi, so it is
  // replaced and Putney is copied. In the second row GA fits both, and the place 34, -85 picks
  // Rome. The reader's line comes first in most rows because the updates of a key are gathered
  // before any is paired. In the two rows with 65 records the updates are refused while they are
  // read, so their lines come before it.
  const Row rows[] = {
      {"the one record of the update's state",
       {tomhi_new},
       {putney, tomhi},
       {tomhi_new},
       records_read_line(1) + screen(kOld, tomhi) + screen(kUpdated, tomhi_new) +
           screen(kCopied, putney),
       {tomhi_new, putney},
       totals(1, 0, 1, 0)},
      {"two of the state, told apart by position",
       {rome_new},
       {putney, rome},
       {rome_new},
       records_read_line(1) + screen(kOld, rome) + screen(kUpdated, rome_new) +
           screen(kCopied, putney),
       {rome_new, putney},
       totals(1, 0, 1, 0)},
      {"two of the state at one position: refused",
       {putney_new},
       {putney, putney2},
       {putney_new},
       records_read_line(1) + screen("Refused", putney_new) + screen(kCopied, putney2) +
           screen(kCopied, putney),
       {putney2, putney},
       totals(2, 0, 0, 0, 1)},
      {"no record of the state: refused",
       {ocala},
       {putney, tomhi},
       {ocala},
       records_read_line(1) + screen("Refused", ocala) + screen(kCopied, tomhi) +
           screen(kCopied, putney),
       {tomhi, putney},
       totals(2, 0, 0, 0, 1)},
      {"a deletion with a state",
       {delete_ga},
       {putney, tomhi},
       {delete_ga},
       records_read_line(1) + screen(kCopied, tomhi) + screen(kDeleted, putney),
       {tomhi},
       totals(1, 0, 0, 1)},
      {"a deletion without a state: refused",
       {delete_bare},
       {putney, tomhi},
       {delete_bare},
       records_read_line(1) + screen("Refused", delete_bare) + screen(kCopied, tomhi) +
           screen(kCopied, putney),
       {tomhi, putney},
       totals(2, 0, 0, 0, 1)},
      // Sorted, NEWTOWN comes first: its state leaves Putney and Rome, its
      // place neither, so it is refused before Rome's update takes Rome
      // (and would otherwise have taken Putney, the one GA left).
      {"two updates of one key, one by one in the sorted order",
       {rome_new, elsewhere},
       {putney, rome},
       {elsewhere, rome_new},
       records_read_line(2) + screen("Refused", elsewhere) + screen(kOld, rome) +
           screen(kUpdated, rome_new) + screen(kCopied, putney),
       {rome_new, putney},
       totals(1, 0, 1, 0, 1)},
      {"65 master records of the key: its update refused as read",
       {other},
       many_masters,
       {other},
       screen("Refused", other) + records_read_line(1) + screens(kCopied, many_masters),
       many_masters,
       totals(65, 0, 0, 0, 1)},
      {"65 update records of the key: all refused, the reader's line after them",
       many_updates,
       {putney, tomhi},
       many_updates,
       screens("Refused", many_updates) + records_read_line(65) + screen(kCopied, tomhi) +
           screen(kCopied, putney),
       {tomhi, putney},
       totals(2, 0, 0, 0, 65)},
  };
  for (const Row& row : rows) {
    // Both files are written in the row's file order; the sorted order is stated separately in
    // sorted_update, so the reversal of equal items is itself checked.
    const std::string upd = data_file(abs_of(row.update)), nav = data_file(abs_of(row.master));
    const std::vector<NavaidRecord> result = abs_of(row.result);
    // Every station has the single type N, so one number serves as both the record count and the
    // item count.
    const long updates = static_cast<long>(row.update.size());
    const long masters = static_cast<long>(row.master.size());
    // The index is requested each time, so a repeated key must appear in it in the same order as
    // in the new master.
    run_case({row.title,
              {{"UPD", upd}, {"NAV", nav}},
              "u\nUPD\nNAV\ny\ns\nq\n",
              menu() + dialogue() + input_phase_line(updates, updates) +
                  screens(kBlank, row.sorted_update) + count_line(updates, " records processed.") +
                  input_phase_line(masters, masters) + row.merge_listing + row.totals + menu(),
              {{"UPD", upd},
               {"NAV", nav},
               {"AIRPORTS.NEW", written_data_file(result)},
               {"AIRINDEX.NEW", index_file(result)}},
              {"UPD", "NAV", "AIRPORTS.NEW", "AIRINDEX.NEW"}});
  }
}

// U creates or erases several files under fixed names. An input that is one of them has to be
// refused before the first sort starts, or it would be lost.
TEST(UpdateCommandTest, RefusesToCreateOrEraseItsInputs) {
  const std::string upd = data_file({kAaaNew});
  // The same files are given as the state before and after, so a refusal that changed or removed
  // an input would fail the comparison.
  const auto refused = [&](const char* update, const char* master, const char* index,
                           const char* clash, std::vector<FileImage> files) {
    std::vector<std::string> names;
    for (const FileImage& f : files) names.push_back(f.name);
    // The clash line comes after the index question, since the answer decides whether the index
    // file counts as an output. The listing is not asked for, so the next typed line is already
    // the q at the menu.
    return E2eCase{std::string(update) + " / " + master + " / index " + index,
                   files,
                   "u\n" + std::string(update) + "\n" + master + "\n" + index + "\nq\n",
                   menu() + std::string(kUpdatePrompt) + std::string(kMasterPrompt) +
                       std::string(kRebuildPrompt) + clash_line(clash) + menu(),
                   files,
                   names};
  };
  // AIRPORTS.NEW is refused as the update file but has no row as the master, because updating it
  // in place is allowed. The AIRINDEX.NEW rows answer y, without which that file would not be
  // written.
  const E2eCase rows[] = {
      refused("AIRPORTS.TMP", "NAV", "n", "AIRPORTS.TMP",
              {{"AIRPORTS.TMP", upd}, {"NAV", kMaster}}),
      refused("./AIRPORTS.TMP", "NAV", "n", "AIRPORTS.TMP",
              {{"AIRPORTS.TMP", upd}, {"NAV", kMaster}}),
      refused("AIRPORTS.NEW", "NAV", "n", "AIRPORTS.NEW",
              {{"AIRPORTS.NEW", upd}, {"NAV", kMaster}}),
      refused("SOWRK.$$$", "NAV", "n", "SOWRK.$$$", {{"SOWRK.$$$", upd}, {"NAV", kMaster}}),
      refused("AIRINDEX.NEW", "NAV", "y", "AIRINDEX.NEW",
              {{"AIRINDEX.NEW", upd}, {"NAV", kMaster}}),
      refused("UPD", "AIRPORTS.TMP", "n", "AIRPORTS.TMP",
              {{"UPD", upd}, {"AIRPORTS.TMP", kMaster}}),
      refused("UPD", "SOWRK.$$$", "n", "SOWRK.$$$", {{"UPD", upd}, {"SOWRK.$$$", kMaster}}),
      refused("UPD", "AIRINDEX.NEW", "y", "AIRINDEX.NEW",
              {{"UPD", upd}, {"AIRINDEX.NEW", kMaster}}),
      // A listing to the printer would append to the file being updated.
      refused("LPT1", "NAV", "n", "LPT1", {{"LPT1", upd}, {"NAV", kMaster}}),
      refused("UPD", "LPT1", "n", "LPT1", {{"UPD", upd}, {"LPT1", kMaster}}),
  };
  for (const E2eCase& row : rows) run_case(row);
}

TEST(UpdateCommandTest, TooManyItemsInEitherFile) {
  // 16,384 two-type records give 32,768 items, one more than the engine takes.
  const std::string big = data_file(scrambled_records(16384, "VT"));
  const std::string upd = data_file({kAaaNew});
  // The two failures stop at different depths. When the update file is too large, the master's
  // counts never appear. When the master is, the update has been sorted already, and its temporary
  // file and the unfinished index must go while the earlier index keeps its content.
  const E2eCase rows[] = {
      {"update file: nothing is created",
       {{"UPD", big}, {"NAV", kMaster}},
       "u\nUPD\nNAV\ny\nn\nq\n",
       menu() + dialogue() + input_phase_line(16384, 32768) +
           lines({"Sort of Update File Failed"}) + kTooMany + menu(),
       {{"UPD", big}, {"NAV", kMaster}},
       {"UPD", "NAV"},
       0,
       "orvane: U: UPD holds 32,768 sort items; the sort takes at most 32,767\n"},
      {"master file: the sorted update and the index go, the earlier index stays",
       {{"UPD", upd}, {"NAV", big}, {"AIRINDEX.NEW", "earlier"}},
       "u\nUPD\nNAV\ny\nn\nq\n",
       menu() + dialogue() + input_phase_line(1, 1) + count_line(1, " records processed.") +
           input_phase_line(16384, 32768) + lines({"Sort of Master Navaid File Failed"}) +
           kTooMany + menu(),
       {{"UPD", upd}, {"NAV", big}, {"AIRINDEX.NEW", "earlier"}},
       {"UPD", "NAV", "AIRINDEX.NEW"},
       0,
       "orvane: U: NAV holds 32,768 sort items; the sort takes at most 32,767\n"},
  };
  for (const E2eCase& row : rows) run_case(row);
}

TEST(UpdateCommandTest, TooLittleMemoryFailsTheFirstSort) {
  ScratchFolder folder;
  place_files(folder.path, {{"UPD", kUpdate}, {"NAV", kMaster}});
  const RunResult result =
      run_program(folder.path, "u\nUPD\nNAV\ny\nn\nq\n", {{"ORVANE_FREE_UNITS", "158"}});
  // The first sort reads nothing, so no counts appear, and the master's sort is not tried. The
  // error line names UPD, the file being sorted at the time.
  expect_run(result,
             menu() + dialogue() +
                 lines({"Sort of Update File Failed", "", "Sort Error: Insufficient Memory"}) +
                 menu(),
             0, "orvane: U: UPD: too little memory for one page of the sort\n");
  // Although the index was asked for, neither it nor the sorted update may exist after the
  // failure.
  expect_file_names(folder.path, {"UPD", "NAV"});
}

TEST(UpdateCommandTest, MasterAboveMemoryMergesThroughTheWorkFile) {
  // With the default memory figure the pages hold 9,526 items; a work file
  // already there is replaced and then removed by the sort that overflows.
  const std::vector<NavaidRecord> master = scrambled_records(9600, "V");
  std::vector<NavaidRecord> result;
  // The expected result is built straight from the master without any merge: A0007 is left out,
  // A0005 gets its new name and everything else is kept.
  for (NavaidRecord r : master) {
    const std::string ident = ident_of(r);
    if (ident == "A0007") continue;
    result.push_back(ident == "A0005" ? rec("A0005", "V", "CHANGED") : r);
  }
  // Appended at the end and put in its place by the sort below, which also undoes the scrambled
  // order of the master.
  result.push_back(rec("Z0001", "V", "NEW"));
  result = sorted_by_ident(result);
  // The updates have type V like the master's records; with another type the keys would differ,
  // and A0005 and A0007 would be added instead of changing the master.
  const std::string upd =
      data_file({rec("Z0001", "V", "NEW"), rec("A0007", "V", "*D"), rec("A0005", "V", "CHANGED")});
  // Of 9,600 master records one is updated and one deleted, which leaves 9,598 to copy. The added
  // record brings the total written back to 9,600. The update's three items do not overflow, so it
  // is the master's sort that replaces and removes the stale work file.
  run_case({"9,600 master records",
            {{"UPD", upd}, {"NAV", data_file(master)}, {"SOWRK.$$$", "stale"}},
            "u\nUPD\nNAV\ny\nn\nq\n",
            menu() + dialogue() + merged(3, 3, 9600, 9600, 9598, 1, 1, 1) + menu(),
            {{"UPD", upd},
             {"AIRPORTS.NEW", written_data_file(result)},
             {"AIRINDEX.NEW", index_file(result)}},
            {"UPD", "NAV", "AIRPORTS.NEW", "AIRINDEX.NEW"}});
}

// Every file operation of a U with the index failing in turn, the master's
// sort going through the work file: the inputs never change; the sorted
// update never stays; after a failed sort of the master no index is left;
// the countdown ends at the first run that meets no fault.
TEST(UpdateCommandTest, EachFileOperationFailingInTurn) {
  // Four copied items (BBB, both halves of EEE, and FFF), the new AAA and the added GGG make six
  // records; CCC is deleted.
  const std::vector<NavaidRecord> result = {
      kAaaNew, kBbb, with_type(kEee, 'T'), with_type(kEee, 'V'), kFff, kGgg};
  // The endings follow the command's path, from reading the update file through the sorted update
  // to the master's sort. An empty list makes no demand about leftover files for that message;
  // after a failed master sort the index must be absent.
  run_fault_countdown({
      .title = "U",
      .inputs = {{"UPD", data_file({kGgg, kCccDelete, kAaaNew})}, {"NAV", kMaster}},
      .typed = "u\nUPD\nNAV\ny\nn\nq\n",
      .free_units = kThreeItemUnits,
      .most_runs = 400,
      .complete = menu() + dialogue() + merged(3, 3, 5, 6, 4, 1, 1, 1) + menu(),
      .complete_files = {{"AIRPORTS.NEW", written_data_file(result)},
                         {"AIRINDEX.NEW", index_file(result)}},
      .endings = {{"File UPD  cannot be read: Input/output error", {}},
                  {"Sort of Update File Failed", {}},
                  {"Update File AIRPORTS.TMP  cannot be read: Input/output error", {}},
                  {"File NAV  cannot be read: Input/output error", {}},
                  {"Sort of Master Navaid File Failed", {"AIRINDEX.NEW"}}},
  });
}

}  // namespace
}  // namespace test_support
