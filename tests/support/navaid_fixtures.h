// Building the files the program reads, and the bytes it should write, from
// readable records: a record builder, data and index file images, and the
// damage helpers used on the images before they are placed in a folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/navaid_record.h"
#include "records/packed_real.h"

namespace test_support {

// A record as a person would write it down. Character fields are padded
// with spaces (ident to 5, types to 2, name to 20) and cut when longer.
struct RecordFields {
  std::string ident;        // e.g. "LAX"
  std::string types = "V";  // one or two facility letters
  double frequency = 0;
  std::string name;  // e.g. "LOS ANGELES,CA"
  int lat_degrees = 0;
  double lat_minutes = 0;
  int lon_degrees = 0;
  double lon_minutes = 0;
  double variation = 0;
  char variation_dir = 'E';
  int elevation = 0;
};

// The PackedReal nearest to value (the project's encoder); a value that
// cannot be stored throws.
PackedReal packed(double value);

NavaidRecord make_record(const RecordFields& fields);

// A slot of 50 zero bytes: the reader passes it over.
NavaidRecord empty_slot();

// The data file of records, five to a 255-byte block, the last block filled
// with zero slots. No records: no blocks (an empty file). Use
// written_data_file for what the program's writer produces.
std::string data_file(const std::vector<NavaidRecord>& records);

// What the data writer produces for records: as data_file, but one all-zero
// block when there are none.
std::string written_data_file(const std::vector<NavaidRecord>& records);

// What the index writer produces for records: their idents, 51 to a block,
// free entries zero; one all-zero block when there are none.
std::string index_file(const std::vector<NavaidRecord>& records);

// The record in slot (0-based) of a data file image.
NavaidRecord record_at(std::string_view data, std::size_t slot);

// Damage on an image: sets one byte.
void set_byte(std::string& bytes, std::size_t offset, std::uint8_t value);

// A nav.dat list in the 810 layout of one VOR, Seattle's: the least an
// import reads.
std::string one_vor_navdat();

}  // namespace test_support
