// Records as JSON, through nlohmann::json: an object of the nine CSV
// columns in their order, numbers as numbers (the double nearest the CSV
// text, so a reader of either gets the same values), and a GeoJSON Feature
// (RFC 7946) holding the same object as its properties.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdio>

#include "records/navaid_record.h"

namespace navtool {

using Json = nlohmann::ordered_json;

// Sets object to the fields of rec.
void record_json(const NavaidRecord& rec, Json& object);

// Sets feature to a GeoJSON Feature: a Point at [lon, lat] with the fields
// of rec as properties.
void record_feature(const NavaidRecord& rec, Json& feature);

// Writes value on out in one line, bytes that are not UTF-8 replaced by
// U+FFFD (names come from anywhere).
void put_json(std::FILE* out, const Json& value);

// The position of rec in decimal degrees.
double record_lat(const NavaidRecord& rec);
double record_lon(const NavaidRecord& rec);

}  // namespace navtool
