// JSON through nlohmann::json, for what is not a record (the counts of
// stats, the outlines the map reads), and a record's position as the
// double nearest its CSV text. Records themselves are written by
// json_records.h with the digits of the CSV.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdio>

#include "records/navaid_record.h"

namespace navtool {

using Json = nlohmann::ordered_json;

// Writes value on out in one line, bytes that are not UTF-8 replaced by
// U+FFFD (names come from anywhere).
void put_json(std::FILE* out, const Json& value);

// The position of rec in decimal degrees.
double record_lat(const NavaidRecord& rec);
double record_lon(const NavaidRecord& rec);

}  // namespace navtool
