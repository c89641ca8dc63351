// The flight simulators' lists of navaids, nav.dat, and of fixes (waypoints),
// fix.dat, plain or gzip-compressed; both begin alike.
//
// nav.dat:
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
//
// fix.dat: the same first lines (versions 600, 1100, 1101 and 1200), then
// one fix a line and the last row "99". Its rows have no row code: 600
// gives latitude, longitude and ident; 1100 and 1101 add the terminal area
// (an airport, or ENRT for an enroute fix) and the ICAO region, and may add
// the waypoint type; 1200 has the type always, and may add a name. A list
// is a fix.dat when its first row begins with a latitude (a decimal point
// in it), not a row code.
#pragma once

#include <string>

namespace navtool {

// Reads the list name into the import rows (import_rows.h): of a nav.dat
// each NDB, VOR, DME and TACAN a row, of a fix.dat each fix a waypoint row
// (W, frequency 0, elevation 0, the ident for a town); and into the import
// report (import_report.h) each row left out and why: ILS parts and
// markers (also the DMEs of an ILS), approach points, locators (LOM), test
// stations, idents not of 1 to 5 capitals and digits, frequencies outside
// the bands. A malformed row, a version not read or a list that ends
// before its row 99 ends the run with "FILE:LINE: what is wrong"
// (tool_exit.h).
void read_navdat(const std::string& name);

}  // namespace navtool
