// The flight simulators' navaid list, nav.dat, plain or gzip-compressed:
// a first line "I" or "A" (left blank in some copies), a second naming the
// version ("810 Version - data cycle ..."; 810, 1100 and 1200 are read), one navaid a line in
// fields parted by spaces, and a last row "99". A row holds its row code,
// latitude, longitude, elevation (ft), frequency, range, a third number (a
// VOR's slaved variation, a DME's bias), the ident, in 1100 and 1200 the
// terminal region and the ICAO region, and the name.
//
// Row codes: 2 an NDB (frequency in kHz), 3 a VOR (in tens of kHz; a
// VOR-DME, a VORTAC or a plain VOR by the last word of its name), 12 and
// 13 a DME (a TACAN when its name says TACAN or VORTAC), 4 to 9 the parts
// of an ILS and the markers, 14 to 16 the points of satellite approaches.
#pragma once

#include <string>

namespace navtool {

// Reads the list name into the import rows (import_rows.h): each NDB, VOR,
// DME and TACAN a row, and into the import report (import_report.h) each
// row left out and why: ILS parts and markers (also the DMEs of an ILS),
// approach points, locators (LOM), test stations, idents not of 1 to 5
// capitals and digits, frequencies outside the bands. A malformed row, a
// version not read or a list that ends before its row 99 ends the run
// with "FILE:LINE: what is wrong" (tool_exit.h).
void read_navdat(const std::string& name);

}  // namespace navtool
