// NavaidRecord: the 50-byte record of every data file, read and written as
// bytes at fixed offsets (integers are 16-bit two's complement, least
// significant byte first; character fields are fixed runs with no count).
//
//   offset width field
//    0      5    ident          A first byte of 0 marks an empty slot.
//    5      2    facility_type  second character a space: one type
//    7      4    frequency      PackedReal
//   11     20    name           state code after the first comma
//   31      2    lat_degrees    int16
//   33      4    lat_minutes    PackedReal
//   37      2    lon_degrees    int16
//   39      4    lon_minutes    PackedReal
//   43      4    variation      PackedReal
//   47      1    variation_dir
//   48      2    elevation      int16
//
// The record key is the first six bytes: ident and the first type letter.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "records/packed_real.h"

constexpr std::size_t kRecordBytes = 50;
constexpr std::size_t kRecordKeyBytes = 6;

namespace record_field {
constexpr std::size_t kIdent = 0, kIdentWidth = 5;
constexpr std::size_t kFacilityType = 5, kFacilityTypeWidth = 2;
constexpr std::size_t kFrequency = 7;
constexpr std::size_t kName = 11, kNameWidth = 20;
constexpr std::size_t kLatDegrees = 31;
constexpr std::size_t kLatMinutes = 33;
constexpr std::size_t kLonDegrees = 37;
constexpr std::size_t kLonMinutes = 39;
constexpr std::size_t kVariation = 43;
constexpr std::size_t kVariationDir = 47;
constexpr std::size_t kElevation = 48;
static_assert(kElevation + 2 == kRecordBytes);
}  // namespace record_field

struct NavaidRecord {
  std::array<std::uint8_t, kRecordBytes> bytes{};

  bool operator==(const NavaidRecord&) const = default;
};

// The little-endian 16-bit integer at offset of a record's bytes; the
// byte form serves readers that hold the record inside a larger item.
inline std::int16_t int16_at(const std::uint8_t* bytes, std::size_t offset) {
  return static_cast<std::int16_t>(
      static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8)));
}

inline std::int16_t record_int16(const NavaidRecord& r, std::size_t offset) {
  return int16_at(r.bytes.data(), offset);
}

inline void set_record_int16(NavaidRecord& r, std::size_t offset, std::int16_t value) {
  const auto u = static_cast<std::uint16_t>(value);
  r.bytes[offset] = static_cast<std::uint8_t>(u & 0xFF);
  r.bytes[offset + 1] = static_cast<std::uint8_t>(u >> 8);
}

// The packed real at offset of a record's bytes, in the byte form too.
inline PackedReal real_at(const std::uint8_t* bytes, std::size_t offset) {
  PackedReal p;
  std::memcpy(p.bytes.data(), bytes + offset, p.bytes.size());
  return p;
}

inline PackedReal record_real(const NavaidRecord& r, std::size_t offset) {
  return real_at(r.bytes.data(), offset);
}

inline void set_record_real(NavaidRecord& r, std::size_t offset, const PackedReal& p) {
  for (std::size_t i = 0; i < p.bytes.size(); ++i) r.bytes[offset + i] = p.bytes[i];
}

// The characters of a fixed-width field, as stored.
inline std::string_view record_chars(const NavaidRecord& r, std::size_t offset, std::size_t width) {
  return std::string_view(reinterpret_cast<const char*>(r.bytes.data()) + offset, width);
}
