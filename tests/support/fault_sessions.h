// The scripted sessions that the fault sweep and the disk-full tests put
// through failures: one per command (I; E, S and U with the index; L), on a
// master of 9,600 records, more than the 9,526 items that the default memory
// figure holds in pages, so that S, L and U go through the work file.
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
  // Names the command removes after its failure message.
  std::vector<std::string> removed_after_failure;
};

// 9,600 records in a scrambled order over three facility letters, eight
// states and positions north and south; every 97th carries a second type;
// a slot left empty and one that begins with 0x14 in the first block.
std::vector<NavaidRecord> sweep_master_records();

// A few additions, replacements and deletions for sweep_master_records.
std::vector<NavaidRecord> sweep_update_records();

// I (listing to the printer), E with the index (screen), S by F,S,L with the
// index (none), L by I (printer) and U with the index (none).
std::vector<FaultSession> fault_sessions();

// The session of sessions with the title; throws when there is none.
const FaultSession& session_titled(const std::vector<FaultSession>& sessions,
                                   const std::string& title);

}  // namespace test_support
