#include "tests/support/navaid_fixtures.h"

#include <stdexcept>

#include "records/blocks.h"
#include "records/real_encoder.h"

namespace test_support {
namespace {

void put_chars(NavaidRecord& rec, std::size_t offset, std::size_t width, std::string_view text) {
  for (std::size_t i = 0; i < width; ++i)
    rec.bytes[offset + i] = static_cast<std::uint8_t>(i < text.size() ? text[i] : ' ');
}

std::string blocks_of(const std::vector<NavaidRecord>& records) {
  const std::size_t blocks = (records.size() + kSlotsPerBlock - 1) / kSlotsPerBlock;
  std::string bytes(blocks * kBlockBytes, '\0');
  for (std::size_t i = 0; i < records.size(); ++i) {
    const std::size_t at = file_record_offset(i);
    for (std::size_t b = 0; b < kRecordBytes; ++b)
      bytes[at + b] = static_cast<char>(records[i].bytes[b]);
  }
  return bytes;
}

}  // namespace

PackedReal packed(double value) {
  PackedReal out;
  const RealEncodeResult result = encode_real(value, out);
  if (result != RealEncodeResult::ok)
    throw std::invalid_argument(std::to_string(value) + " " + real_encode_problem(result));
  return out;
}

NavaidRecord make_record(const RecordFields& fields) {
  namespace f = record_field;
  NavaidRecord rec;
  put_chars(rec, f::kIdent, f::kIdentWidth, fields.ident);
  put_chars(rec, f::kFacilityType, f::kFacilityTypeWidth, fields.types);
  set_record_real(rec, f::kFrequency, packed(fields.frequency));
  put_chars(rec, f::kName, f::kNameWidth, fields.name);
  set_record_int16(rec, f::kLatDegrees, static_cast<std::int16_t>(fields.lat_degrees));
  set_record_real(rec, f::kLatMinutes, packed(fields.lat_minutes));
  set_record_int16(rec, f::kLonDegrees, static_cast<std::int16_t>(fields.lon_degrees));
  set_record_real(rec, f::kLonMinutes, packed(fields.lon_minutes));
  set_record_real(rec, f::kVariation, packed(fields.variation));
  rec.bytes[f::kVariationDir] = static_cast<std::uint8_t>(fields.variation_dir);
  set_record_int16(rec, f::kElevation, static_cast<std::int16_t>(fields.elevation));
  return rec;
}

NavaidRecord empty_slot() { return NavaidRecord{}; }

std::string data_file(const std::vector<NavaidRecord>& records) { return blocks_of(records); }

std::string written_data_file(const std::vector<NavaidRecord>& records) {
  return records.empty() ? std::string(kBlockBytes, '\0') : blocks_of(records);
}

std::string index_file(const std::vector<NavaidRecord>& records) {
  const std::size_t blocks =
      records.empty() ? 1 : (records.size() + kEntriesPerIndexBlock - 1) / kEntriesPerIndexBlock;
  std::string bytes(blocks * kBlockBytes, '\0');
  for (std::size_t i = 0; i < records.size(); ++i)
    for (std::size_t b = 0; b < kIndexEntryBytes; ++b)
      bytes[index_entry_offset(i) + b] = static_cast<char>(records[i].bytes[b]);
  return bytes;
}

NavaidRecord record_at(std::string_view data, std::size_t slot) {
  const std::size_t at = file_record_offset(slot);
  if (at + kRecordBytes > data.size()) throw std::out_of_range("record_at past the end");
  NavaidRecord rec;
  for (std::size_t b = 0; b < kRecordBytes; ++b)
    rec.bytes[b] = static_cast<std::uint8_t>(data[at + b]);
  return rec;
}

void set_byte(std::string& bytes, std::size_t offset, std::uint8_t value) {
  if (offset >= bytes.size()) throw std::out_of_range("set_byte past the end");
  bytes[offset] = static_cast<char>(value);
}

std::string one_vor_navdat() {
  return "I\n"
         "810 Version - data cycle 2013.10, build 20131334, metadata NavXP810.\n"
         "3  47.43536111 -122.30961111    354 11680 130   19.0 SEA  SEATTLE VORTAC\n"
         "99\n";
}

}  // namespace test_support
