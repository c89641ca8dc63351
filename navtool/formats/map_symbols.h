// The symbol and colour of each kind of facility, drawn as aeronautical
// charts draw them: an airport a disc with four ticks, a VOR a hexagon, a
// VOR-DME the hexagon in a square, a VORTAC the hexagon with three blocks
// on its sides, a TACAN the three blocks alone, a DME a square, an NDB a
// ring of dots; other kinds a plain disc. Each has a dot of its colour at
// its centre, where the position is. The SVG map, the HTML page and the
// KML styles take their colours from here.
#pragma once

#include <string>
#include <string_view>

#include "navtool/access/facility_kind.h"

namespace navtool {

// "#rrggbb".
std::string_view kind_colour(FacilityKind kind);

// How far the kind's symbol reaches from its point at scale 1, px: its
// ink lies within a circle of this radius.
double symbol_reach(FacilityKind kind);

// Appends an SVG <g id="kind-ID"> that draws the kind's symbol around
// (0, 0) at scale times its size (about 14 px across at 1), for <defs>;
// <use href="#kind-ID" x=".." y=".."/> places it.
void append_kind_symbol(std::string& svg, FacilityKind kind, double scale);

}  // namespace navtool
