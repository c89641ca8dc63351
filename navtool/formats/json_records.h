// Records as JSON text: an object of the nine CSV columns in their order
// (and the --near columns after them), the texts as strings and the
// numbers as numbers written with the very digits of the CSV, and a
// GeoJSON Feature (RFC 7946) holding the same object as its properties.
#pragma once

#include <string>

#include "navtool/formats/record_texts.h"

namespace navtool {

// Appends the object of the record's fields.
void append_record_object(std::string& out, const RecordTexts& texts);

// Appends a Feature: a Point at [lon, lat] with the object as properties.
void append_record_feature(std::string& out, const RecordTexts& texts);

}  // namespace navtool
