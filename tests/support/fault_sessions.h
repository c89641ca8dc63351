// The scripted sessions that the fault sweep, the planted-link and the
// held-run tests put through failures: one per command (I; E, S and U with
// the index; L), on a master of 9,600 records, more than the 9,526 items that
// the default memory figure holds in pages, so that S, L and U go through the
// work file; and the countdowns of E, S and U on small masters, one row each.
#pragma once

#include <string>
#include <vector>

#include "records/navaid_record.h"
#include "tests/support/navaid_fixtures.h"
#include "tests/support/run_program.h"

namespace test_support {

struct FaultSession {
  std::string title;
  std::vector<FileImage> inputs;  // placed before each run; never to change
  std::string typed;              // the whole session, ending in Q
  // The command's own failure messages, each the lines it writes before the
  // menu comes back (a sort that failed).
  std::vector<std::string> failure_messages;
  // Outputs of an earlier run, placed before each run: the command replaces
  // each whole or not at all, and one that ends early keeps them all.
  std::vector<FileImage> earlier;
};

// 9,600 records in a scrambled order over three facility letters, eight
// states and positions north and south; every 97th carries a second type;
// a slot left empty and one that begins with 0x14 in the first block; at
// the end two more records of number 17's key, in states of their own.
std::vector<NavaidRecord> sweep_master_records();

// A few additions, replacements and deletions for sweep_master_records;
// for number 17's key, held three times, a replacement and a deletion by
// state and an update of a state it lacks, which is refused.
std::vector<NavaidRecord> sweep_update_records();

// I (listing to the printer), E with the index (screen), S by F,S,L with the
// index (none), L by I (printer) and U with the index (none), each over the
// earlier files of the outputs it writes.
std::vector<FaultSession> fault_sessions();

// A countdown: a command whose file operations fail one at a time, the
// n-th in run n (EIO), from the first until a run meets no fault. Every run
// leaves the inputs as they were, each of the complete run's files either
// whole or not there, and no work, temporary or replacement file; a run
// that ends with a status other than 0 ends with the run-time error report
// of code 005.
struct FaultCountdown {
  std::string title{};
  std::vector<FileImage> inputs{};  // placed before each run; never to change
  std::string typed{};              // the whole session, ending in Q
  int free_units = -1;              // the memory figure of every run; -1: the real one
  int most_runs = 0;                // the countdown must end by then
  // When not empty, run 2 (the opening of the first input failing, after
  // the folder lock) must begin with this console text; nothing more is
  // asked of it.
  std::string input_run_head{};
  std::string complete{};                           // the console of a run that meets no fault
  std::vector<FileImage> complete_files{};          // the files it then leaves
  std::vector<std::string> absent_when_complete{};  // names it then leaves none of
  // The endings allowed to a run with status 0 that is not complete: its
  // console holds the text, and none of the names is then left.
  struct Ending {
    std::string text{};
    std::vector<std::string> absent{};
  };
  std::vector<Ending> endings{};
};

// Runs the countdown, then one run without a fault, which must give the
// complete console and files.
void run_fault_countdown(const FaultCountdown& countdown);

// The session of sessions with the title; throws when there is none.
const FaultSession& session_titled(const std::vector<FaultSession>& sessions,
                                   const std::string& title);

}  // namespace test_support
