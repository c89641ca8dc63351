// A DME or TACAN on the same ident as a VOR and within kSamePlaceDegrees of
// it, in latitude and in longitude, is that VOR's distance part: it becomes
// the second facility code of the VOR's record (VD, VT) and no record of
// its own. The DME of an NDB-DME stays a record of its own, its frequency
// being in MHz and the NDB's in kHz.
#pragma once

namespace navtool {

constexpr double kSamePlaceDegrees = 0.05;

// Folds the kept DME and TACAN rows of the import rows (import_rows.h) into
// the nearest kept VOR row that takes them: a TACAN makes a V or VD a VT, a
// DME makes a V a VD (a VT keeps its code). Each folded row is no longer
// kept and is reported folded_into_vor (import_report.h).
void fold_dmes_into_vors();

}  // namespace navtool
