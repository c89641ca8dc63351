// A NavaidRecord as CSV fields, both ways. Character fields are written
// without their trailing spaces and padded with spaces when read; reals and
// positions use the shortest texts of number_text.h, so that reading what
// was written gives back the same 50 bytes.
#pragma once

#include <array>
#include <string_view>

#include "navtool/access/fields.h"
#include "navtool/formats/number_text.h"
#include "records/navaid_record.h"

namespace navtool {

using FieldText = std::array<char, kNumberTextMax>;

// The text of one field of rec, written into out.
std::string_view format_field(const NavaidRecord& rec, Field field, FieldText& out);

// Checks text as the value of field and stores it in rec. Returns nullptr,
// or a short account of what is wrong ("more than 20 characters"), in which
// case rec may hold part of the field. Ident and type must be free of the
// letters a to z (the menu's E upper-cases what it is asked to look for,
// so it could never find them) and var_dir must be E, W or empty; with
// fold_case those three fields are upper-cased first instead. An ident may
// not begin with a space or 0x14 (the program passes over such a record),
// a type not be blank, and a real not be beyond what a record stores, too
// large or so small it would read 0.
const char* parse_field(std::string_view text, Field field, NavaidRecord& rec, bool fold_case);

}  // namespace navtool
