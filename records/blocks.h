// Block formats. Files have no header: a data file is a run of 255-byte
// DataBlocks, an index file a run of 255-byte IndexBlocks.
//
//   DataBlock:  5 record slots of 50 bytes at 0, 50, 100, 150, 200, then 5
//               bytes that are zero when written and ignored when read.
//   IndexBlock: 51 idents of 5 bytes at 0, 5, ..., 250.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "records/navaid_record.h"

constexpr std::size_t kBlockBytes = 255;
constexpr std::size_t kSlotsPerBlock = 5;
constexpr std::size_t kIndexEntryBytes = 5;
constexpr std::size_t kEntriesPerIndexBlock = 51;
static_assert(kSlotsPerBlock * kRecordBytes + 5 == kBlockBytes);
static_assert(kEntriesPerIndexBlock * kIndexEntryBytes == kBlockBytes);

// Byte offset in a DataBlock of record slot (0..4), and in an IndexBlock of
// entry (0..50).
constexpr std::size_t record_offset(std::size_t slot) { return slot * kRecordBytes; }
constexpr std::size_t index_entry_offset(std::size_t entry) { return entry * kIndexEntryBytes; }

// The two rules for a slot that holds no record, by its first byte. A slot
// never written begins with 0. The record reader also passes over a slot
// that begins with 0x14 but hands out one that begins with a space; the
// sort's input phase passes over a space and sorts a 0x14.
constexpr std::uint8_t kReaderSkippedMark = 0x14;
inline bool reader_skips_slot(const std::uint8_t* slot) {
  return slot[0] == 0 || slot[0] == kReaderSkippedMark;
}
inline bool sort_input_skips_slot(const std::uint8_t* slot) {
  return slot[0] == 0 || slot[0] == ' ';
}

// The program's sort (S, L and U) takes a file's records as items, one for
// each facility code, and at most kSortItemsMax of them (item numbers are
// 16-bit signed): a record of two codes is two items. E and I read records
// one by one and take any number.
constexpr std::int32_t kSortItemsMax = 32767;

// The items the sort makes of the record in slot: 0 for a slot it skips,
// 2 for a record with a second facility code, else 1.
inline int sort_items_of_slot(const std::uint8_t* slot) {
  if (sort_input_skips_slot(slot)) return 0;
  return slot[record_field::kFacilityType + 1] != ' ' ? 2 : 1;
}

// Byte offset in a data file of its record number n (0-based, five a block).
constexpr std::size_t file_record_offset(std::size_t n) {
  return (n / kSlotsPerBlock) * kBlockBytes + record_offset(n % kSlotsPerBlock);
}

struct DataBlock {
  std::array<std::uint8_t, kBlockBytes> bytes{};

  bool operator==(const DataBlock&) const = default;
};

struct IndexBlock {
  std::array<std::uint8_t, kBlockBytes> bytes{};

  bool operator==(const IndexBlock&) const = default;
};
