// The filters that find, dump, map and stats share, on a record's own
// fields: ident, facility type, state code, name, frequency and a box of
// decimal degrees. A record passes when it meets every filter given; an
// empty filter lets every record through. A type of one letter selects as
// E's facility types do, every record that holds that code (V: V, VD and
// VT); one of two letters that type exactly; a pattern the whole type. A
// frequency compares as stored, with a float's digits, so 116.8 finds the
// 116.80000305 that load made of 116.8; a box takes in positions within a
// centimetre of its edges.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "records/navaid_record.h"

namespace navtool {

struct RecordFilter {
  std::vector<std::string> idents;  // patterns of the ident (glob_match.h); any may match
  std::vector<std::string> types;   // a code, a type or a pattern of the type, each; any may match
  std::vector<std::string> states;  // state codes, upper case; any may match
  std::string name;                 // a pattern of the name or of its town (before the last comma)
  bool has_freq = false;            // freq_low..freq_high given
  double freq_low = 0, freq_high = 0;  // both included, in the record's unit (MHz or kHz)
  bool has_box = false;                // south..north, west..east given
  double south = -90, north = 90;      // degrees, both included
  double west = -180, east = 180;      // degrees; west > east: the box crosses the date line
};

// True when filter lets every record through.
bool filter_is_empty(const RecordFilter& filter);

// Each returns nullptr when text is good and sets its part of filter, or
// says what is wrong with it ("expected LOW-HIGH ..."), leaving filter as it was.
// "ORD,BOS,'K*'": idents, each exact or a pattern, added to those given
// before (the option may be given more than once).
const char* parse_ident_filter(std::string_view text, RecordFilter& filter);
// "V,VD,N": facility codes and types, upper-cased, or patterns ("V?").
const char* parse_type_filter(std::string_view text, RecordFilter& filter);
// "WA,OR": state codes, folded to upper case.
const char* parse_state_filter(std::string_view text, RecordFilter& filter);
// "108.0-112.0", or one frequency "365".
const char* parse_freq_filter(std::string_view text, RecordFilter& filter);
// "LAT1,LAT2,LON1,LON2", each in a form of typed_position.h: LAT1 south of
// LAT2; LON1 east of LON2 makes a box across the date line. A box of no
// height or no width (LON1 and LON2 one meridian) is refused.
const char* parse_box_filter(std::string_view text, RecordFilter& filter);

// True when lat, lon (decimal degrees) lie within filter's box, its edges
// taken in as record_passes takes them; true when there is no box.
bool position_within(const RecordFilter& filter, double lat, double lon);

// True when rec meets every filter given. Allocates nothing. The tests run
// cheapest first: the type, the frequency, the box, the ident, the state
// and the name.
bool record_passes(const RecordFilter& filter, const NavaidRecord& rec);

// True when rec meets every filter given but the type: the halves of a
// station (record_halves.h), equal in all but their code, meet these
// filters both or neither, so that records can be left out by them before
// the halves are joined.
bool record_passes_but_type(const RecordFilter& filter, const NavaidRecord& rec);

// True when rec meets the type filter, or none is given.
bool record_type_passes(const RecordFilter& filter, const NavaidRecord& rec);

// True when lon lies within west..east as the box takes it (across the date
// line when west > east), -180 and 180 being one meridian.
bool longitude_within(double lon, double west, double east);

}  // namespace navtool
