// Text operations on typed answers and record fields. Upper-casing changes
// only the letters a to z; every other byte is left as it is.
#pragma once

#include <cstddef>
#include <cstdint>

#include "records/counted_string.h"
#include "records/navaid_record.h"

using Text255 = CountedString<255>;

// The text with a..z replaced by A..Z; the length is unchanged.
Text255 to_upper_string(Text255 text);

// The record's state code: the text after the first comma of name, leading
// spaces removed, its first two characters upper-cased; two spaces when the
// name has no comma; empty or one character when little follows the comma.
CountedString<2> state_code_of(const NavaidRecord& rec);

// The same state code from the record_field::kNameWidth name characters at
// name (the name field of a record held as bytes, as in a sort item).
CountedString<2> state_code_of_name(const std::uint8_t* name);

// Writes the same state code's characters at at, and only those (at most
// two), and returns their count: the sort key takes the code in place.
std::size_t put_state_code(const std::uint8_t* name, char* at);
