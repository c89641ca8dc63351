// Why a sort of L, S or U failed, in words on standard error. The console
// keeps its own line ("Sort for NAV failed.", or U's engine message, which
// counts items as records), so a script or a person learns the reason
// without a byte of the console changing.
#pragma once

#include "records/counted_string.h"

// Writes "orvane: S: NAV holds 47,834 sort items; the sort takes at most
// 32,767" (too many items, as the last input phase counted them) or the
// engine's failure in words for program_state.sort_result, command being
// the menu letter and sorted the file sorted.
// REQUIRES: program_state.sort_result is not 0.
void explain_sort_failure(char command, const FileName& sorted);
