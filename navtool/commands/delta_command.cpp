// The update file that turns OLD into NEW through U. Both files are taken
// in one-code halves, as U's sort splits them, and paired key by key as
// diff pairs them (key_pairing.h); then each difference is said the way U
// will read it:
//   a record of a key OLD does not hold   itself: U adds it, whatever its name
//   a changed record                      the new record: U replaces the old
//   a removed record                      a deletion, "*DELETE,ST" at its
//                                         position, the rest of it as it was
// A key that OLD holds once takes any update. Where OLD holds the key more
// than once, U gives an update to the one record of its state, or among
// several of its state to the one at its position (record_match.h), so a
// change is written only when those two tests leave the very record it is
// for, whatever records are paired before it. What U cannot be told is
// reported, one line a record, and left out.
#include <cstdint>
#include <string>
#include <vector>

#include "navtool/access/block_file.h"
#include "navtool/access/data_output.h"
#include "navtool/access/key_pairing.h"
#include "navtool/access/record_halves.h"
#include "navtool/commands/command_line.h"
#include "navtool/commands/commands.h"
#include "navtool/formats/record_fields.h"
#include "navtool/run/tool_exit.h"
#include "records/blocks.h"
#include "records/record_match.h"
#include "records/record_text.h"

namespace navtool {
namespace {

namespace rf = record_field;

struct DeltaState {
  std::string old_name, new_name;       // as messages show them
  long written = 0;                     // records in the update file
  long unsaid = 0;                      // differences reported and left out
  std::vector<NavaidRecord> old_keyed;  // the old records of the key in hand
  std::vector<std::uint8_t> none_taken;
};

DeltaState delta;

// The command line of delta.
struct DeltaCommandLine {
  std::string old_name, new_name;  // the master files before and after
  std::string update_name;         // --output, "-" for standard output
};

DeltaCommandLine delta_line;

void unsaid(const std::string& file, const Half& half, const char* why) {
  ++delta.unsaid;
  FieldText name;
  warn("delta: " + file + ": " + place_text(half.order) + ": key " + quoted_key(half.rec) + " (" +
       std::string(format_field(half.rec, Field::name, name)) + "): " + why);
}

// Writes rec, which stands for half of file, unless U would pass it over.
void say(const std::string& file, const Half& half, const NavaidRecord& rec) {
  if (reader_skips_slot(rec.bytes.data()) || sort_input_skips_slot(rec.bytes.data())) {
    unsaid(file, half, "begins with 0x14 or a space, which U passes over");
    return;
  }
  put_data_record(rec);
  ++delta.written;
}

void set_name(NavaidRecord& rec, const std::string& name) {
  set_field_chars(rec, field_bytes(Field::name), name);
}

// rec with the name "*DELETE,ST", ST its state code. A code of one
// character comes from a comma in the name's last but one place, and is
// read back only from there.
NavaidRecord deletion_of(const NavaidRecord& rec) {
  const CountedString<2> code = state_code_of(rec);
  NavaidRecord deletion = rec;
  if (state_code_blank(code)) {
    set_name(deletion, "*DELETE");
    return deletion;
  }
  const std::string comma_code = "," + std::string(code.view());
  set_name(deletion, "*DELETE" + comma_code);
  if (state_code_of(deletion).view() != code.view())
    set_name(deletion,
             "*DELETE" + std::string(rf::kNameWidth - 7 - comma_code.size(), ' ') + comma_code);
  return deletion;
}

// True when U gives rec to the old record of index i of the key in hand,
// whichever of the key's other updates it meets first.
bool reaches(const NavaidRecord& rec, std::size_t i) {
  const std::size_t count = delta.old_keyed.size();
  if (count == 1) return true;
  return partner_of(rec, delta.old_keyed.data(), delta.none_taken.data(), count) == i;
}

// Why a difference is left out.
constexpr const char* kOverBound =
    "more than 64 records of the old file hold its key, and U refuses every update of such a key";
constexpr const char* kRemovedUntold =
    "removed, but U cannot tell it from the other records of its key by state and position";
constexpr const char* kChangedUntold =
    "changed, but U cannot tell its old record from the others of its key by state and position";
constexpr const char* kChangedToDeletion =
    "changed, and its name begins *D, which U takes for a deletion";
constexpr const char* kAddedUnderHeldKey =
    "added under a key that the old file holds, which U would take as an update or refuse";

// The differences of the key at stands on, its old records in file order
// (each removed, changed or kept), then the new records that pair with none.
void delta_key(const std::vector<Half>& old, const std::vector<Half>& fresh, const KeyRuns& at,
               KeyPairs& pairs) {
  const std::size_t old_count = at.old_end - at.old_first;
  pair_key_run(old, fresh, at, pairs);
  delta.old_keyed.clear();
  for (std::size_t i = at.old_first; i < at.old_end; ++i) delta.old_keyed.push_back(old[i].rec);
  delta.none_taken.assign(old_count, 0);
  const bool over_bound = old_count > kKeyRunBound;
  for (std::size_t i = 0; i < old_count; ++i) {
    const Half& was = old[at.old_first + i];
    const std::size_t j = pairs.of_old[i];
    if (j == kNoPartner) {
      const NavaidRecord deletion = deletion_of(was.rec);
      if (over_bound)
        unsaid(delta.old_name, was, kOverBound);
      else if (!reaches(deletion, i))
        unsaid(delta.old_name, was, kRemovedUntold);
      else
        say(delta.old_name, was, deletion);
      continue;
    }
    const Half& now = fresh[at.fresh_first + j];
    if (now.rec.bytes == was.rec.bytes) continue;
    if (over_bound)
      unsaid(delta.new_name, now, kOverBound);
    else if (marked_for_deletion(now.rec))
      unsaid(delta.new_name, now, kChangedToDeletion);
    else if (!reaches(now.rec, i))
      unsaid(delta.new_name, now, kChangedUntold);
    else
      say(delta.new_name, now, now.rec);
  }
  for (std::size_t j = 0; j < pairs.of_fresh.size(); ++j) {
    if (pairs.of_fresh[j] != kNoPartner) continue;
    const Half& now = fresh[at.fresh_first + j];
    if (old_count == 0)
      say(delta.new_name, now, now.rec);
    else
      unsaid(delta.new_name, now, kAddedUnderHeldKey);
  }
}

int delta_files(const std::string& old_name, const std::string& new_name,
                const std::string& update_name) {
  std::vector<Half> old = read_halves(old_name);
  const std::vector<Half> fresh = read_halves(new_name);
  // U's sort never hands over a master record that begins with a space.
  std::erase_if(old, [](const Half& h) { return h.rec.bytes[0] == ' '; });
  delta = DeltaState{};
  delta.old_name = shown_name(old_name);
  delta.new_name = shown_name(new_name);
  begin_data_output(update_name);
  KeyRuns at;
  KeyPairs pairs;
  while (next_key_runs(old, fresh, at)) delta_key(old, fresh, at, pairs);
  finish_data_output();
  const int status = finish(delta.unsaid == 0 ? kExitOk : kExitFound);
  const std::string written =
      counted(delta.written, "record") + " written to " + shown_output_name(update_name);
  if (delta.unsaid == 0)
    warn(written);
  else
    warn("delta: " + counted(delta.unsaid, "difference") + " left out, which U cannot be told; " +
         written);
  return status;
}

}  // namespace

void declare_delta(CLI::App& command) {
  command.add_option("OLD", delta_line.old_name, "Master file before")->required();
  command.add_option("NEW", delta_line.new_name, "Master file after")->required();
  command
      .add_option("-o,--output", delta_line.update_name,
                  "Update file to write, - for standard output")
      ->required();
  command.footer(
      "Writes the update file that U turns OLD into NEW with, one facility code a\n"
      "record: an added or changed record as itself, a removed one as a deletion\n"
      "(*DELETE,ST at its position). A change U cannot be told (a record it cannot\n"
      "tell from the others of its key by state and position, or one added under a\n"
      "key that OLD holds) is reported on standard error and left out, with exit\n"
      "status 1. The last line on standard error says how many records were written.");
}

int run_delta() {
  require_one_stdin("delta", {delta_line.old_name, delta_line.new_name});
  return delta_files(delta_line.old_name, delta_line.new_name, delta_line.update_name);
}

}  // namespace navtool
