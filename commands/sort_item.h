// SortItem: the 75-byte unit of every sort, a navaid record followed by its
// key, handled as bytes at fixed offsets.
//
//   offset width
//    0      50   record   the NavaidRecord, facility_type rewritten to one
//                         type letter and a space
//   50       1   key count, 0..24
//   51      24   key characters; beyond the count unused
//
// current_item is the one item the input phase fills, build_key completes
// and sort_put copies; it is reused for every item.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "records/navaid_record.h"

constexpr std::size_t kSortItemBytes = 75;
constexpr std::size_t kItemKeyCountOffset = kRecordBytes;
constexpr std::size_t kItemKeyOffset = kItemKeyCountOffset + 1;
constexpr std::size_t kSortKeyCapacity = 24;
static_assert(kItemKeyOffset + kSortKeyCapacity == kSortItemBytes);

struct SortItem {
  std::array<std::uint8_t, kSortItemBytes> bytes{};

  bool operator==(const SortItem&) const = default;
};

extern SortItem current_item;

// The key of an item, as stored.
inline std::string_view item_key(const SortItem& item) {
  return std::string_view(reinterpret_cast<const char*>(item.bytes.data()) + kItemKeyOffset,
                          item.bytes[kItemKeyCountOffset]);
}
