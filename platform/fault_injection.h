// The fault seam of the file operations, present only in the test build
// (ORVANE_FAULT_INJECTION). Every operation of files.h (open, create, the
// check before a replacement, read, write, read or write at an offset,
// seek, close, the sync of a file or a folder, remove, rename, a folder's
// lock) counts as one operation;
// telling where a name leads (file_place), looking at a file (its status,
// identity or writability), handing it to a stream and giving up the locks
// do not. navtool's operations pass the seam too, but navtool reads none
// of the settings: they are counted and never fail.
//
// In-process tests call the procedures below. A test binary of the program
// reads the same settings from its environment at start-up
// (console_start):
//   ORVANE_FAULT_AT=N        fail the N-th operation (1-based)
//   ORVANE_FAULT_ERRNO=E     with errno E (default EIO), or
//   ORVANE_FAULT_SHORT=1     make it move fewer bytes than asked instead
//   ORVANE_FAULT_COUNT=PATH  write the number of operations done to PATH at exit,
//                            then the number of each sync of a file, one a line
//   ORVANE_STOP_AT=N         just before the N-th operation, write the process
//                            id to ORVANE_STOP_PID=PATH and stop (SIGSTOP), so
//                            a test can act while the program is held there
//   ORVANE_FREE_UNITS=U      the memory figure, in 16-byte units
#pragma once

#ifdef ORVANE_FAULT_INJECTION

#include <cstddef>

namespace platform {

// Fails operation number n (1-based, counted from the last reset) with err.
void fault_fail_operation(long n, int err);

// Makes operation number n move fewer bytes than asked (half, at least one
// byte less); an operation that moves no bytes fails with EIO instead.
void fault_short_operation(long n);

// Forgets any planned fault and sets the count to 0.
void fault_reset();

// Operations done since the last reset.
long fault_operation_count();

// Reads the ORVANE_FAULT_* and ORVANE_FREE_UNITS settings (called at start).
void fault_configure_from_environment();

// Writes the count, then the numbers of the syncs of files, to the
// ORVANE_FAULT_COUNT file, if one was named.
void fault_write_count();

// The numbers of the syncs of files since the last reset, the first
// kKeptSyncs of them.
constexpr std::size_t kKeptSyncs = 16;
struct FaultSyncs {
  long numbers[kKeptSyncs];
  std::size_t count;
};
const FaultSyncs& fault_syncs();

// The seam itself, called by every file operation before it acts: counts
// the operation and returns the errno it must fail with, or 0. A planned
// short transfer lowers n instead (an operation that moves no bytes, n = 0,
// fails with EIO).
int fault_before_operation(std::size_t& n);

// The seam of the sync of a written file (file_sync): an operation as any
// other, whose number is kept too, so that a test can fail the syncs with
// errors only a sync gives.
int fault_before_sync();

}  // namespace platform

#endif
