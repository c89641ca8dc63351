// JSON through nlohmann::json, for what is not a record (the counts of
// stats, the outlines the map reads), and a record's number as the double
// nearest its CSV text. Records themselves are written by json_records.h
// with the digits of the CSV.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdio>

#include "navtool/access/fields.h"
#include "records/navaid_record.h"

namespace navtool {

using Json = nlohmann::ordered_json;

// Writes value on out in one line, bytes that are not UTF-8 replaced by
// U+FFFD (names come from anywhere).
void put_json(std::FILE* out, const Json& value);

// The double nearest the CSV text of a numeric field of rec (freq, lat,
// lon, var, elev), so that JSON shows the digits the CSV does.
double field_number(const NavaidRecord& rec, Field field);

}  // namespace navtool
