// The CSV columns of a data file, in the order dump writes them, and the
// bytes of the NavaidRecord each one stands for. Positions are one column
// each (signed decimal degrees) over the degrees and minutes fields.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "records/navaid_record.h"

namespace navtool {

enum class Field { ident, type, freq, name, lat, lon, var, var_dir, elev };
constexpr std::size_t kFieldCount = 9;

constexpr std::array<std::string_view, kFieldCount> kFieldNames = {
    "ident", "type", "freq", "name", "lat", "lon", "var", "var_dir", "elev"};

// The header line of every data file CSV.
constexpr std::string_view kCsvHeader = "ident,type,freq,name,lat,lon,var,var_dir,elev";

// The run of record bytes a column is made from.
struct FieldBytes {
  std::size_t offset;
  std::size_t width;
};

namespace rf = record_field;
constexpr std::array<FieldBytes, kFieldCount> kFieldBytes = {{
    {rf::kIdent, rf::kIdentWidth},
    {rf::kFacilityType, rf::kFacilityTypeWidth},
    {rf::kFrequency, 4},
    {rf::kName, rf::kNameWidth},
    {rf::kLatDegrees, 6},  // degrees and minutes
    {rf::kLonDegrees, 6},
    {rf::kVariation, 4},
    {rf::kVariationDir, 1},
    {rf::kElevation, 2},
}};

constexpr std::string_view field_name(Field f) { return kFieldNames[static_cast<std::size_t>(f)]; }

constexpr FieldBytes field_bytes(Field f) { return kFieldBytes[static_cast<std::size_t>(f)]; }

constexpr Field field_at(std::size_t column) { return static_cast<Field>(column); }

// True for the columns of numbers (a frequency, a position, a variation, an
// elevation): their texts are digits, a sign, a point and an exponent alone.
constexpr bool is_number_field(Field f) {
  switch (f) {
    case Field::ident:
    case Field::type:
    case Field::name:
    case Field::var_dir: return false;
    default: return true;
  }
}

// Stores the first where.width characters of text at where in rec, padded
// with spaces: a character field as the record holds it.
inline void set_field_chars(NavaidRecord& rec, const FieldBytes& where, std::string_view text) {
  for (std::size_t i = 0; i < where.width; ++i)
    rec.bytes[where.offset + i] = i < text.size() ? static_cast<std::uint8_t>(text[i]) : ' ';
}

}  // namespace navtool
