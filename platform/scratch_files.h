// Scratch files: files a run makes that must not outlive it (the sort's
// work file, a replacement written beside the name it is to take). Each is
// named in one program-wide list before it can exist and stays named until
// it is removed or takes its name; a run's ways out remove what is named
// then (the program's program_exit.h, navtool's failure), a fatal signal's
// handler too (fatal_signals.h). The handler reads the list while it may be
// changing: an entry's name is written whole before the one store that
// names it, and forgetting it is one store.
//
// The procedures that can fail return 0 or the errno of the failure; what
// a failure means is the caller's to say.
#pragma once

#include <cstddef>
#include <span>

#include "platform/files.h"

namespace platform {

constexpr std::size_t kScratchFiles = 6;       // named at once: more than any command makes
constexpr std::size_t kScratchNameMax = 4095;  // a whole path, PATH_MAX less its zero byte

// Names a scratch file: the name is copied, so the caller's text may change
// or go; a name named again is named once. ENAMETOOLONG for a name longer
// than kScratchNameMax, EMFILE when kScratchFiles are named already.
int scratch_file_name(const char* name);

// Forgets the name, whichever text holds it: the file under it stays.
void scratch_file_forget(const char* name);

// Removes every named file and forgets the names: plain unlink, past the
// fault seam, for the ways out. Async-signal-safe.
void scratch_files_remove();

// Creates name new as a scratch file: named first, so that a signal the
// moment after the create cannot leave it, then created as file_create_new
// creates it; the name is forgotten again when the create fails.
int scratch_file_create(FileHandle& f, const char* name, bool read_write,
                        int mode = kDefaultFileMode);

// Renames the scratch file over target in one step (file_rename); from then
// on it is target's file, no longer removed on the way out. On failure it
// stays named.
int scratch_file_commit(const char* name, const char* target);

// Removes the scratch file (file_remove) and forgets it; on failure it stays
// named, for the way out to try again.
int scratch_file_remove(const char* name);

// One rename of a commit: a complete scratch file and the name it takes.
struct ScratchRename {
  const char* name = "";    // the scratch file
  const char* target = "";  // the name it is renamed over
};

// What a commit came to.
struct CommitResult {
  int err = 0;              // 0, or the errno of the failure
  std::size_t renamed = 0;  // the renames done, from the first; the rest stay named
  std::size_t failed = 0;   // on failure, the rename whose step failed
  bool at_folder = false;   // on failure: the sync of that rename's folder, after every rename
};

// Commits a command's outputs: renames each scratch file over its target in
// turn (scratch_file_commit), every signal that can be caught held off from
// the first rename to the last and delivered after (hold_signals), so that
// a signal leaves all the earlier files or all the new ones; then syncs
// each target's folder once (folder_sync_of), so that the new names survive
// a power cut. Stops at the first failure.
// REQUIRES: each scratch file is complete and synced (file_sync).
CommitResult scratch_files_commit(std::span<const ScratchRename> renames);

}  // namespace platform
