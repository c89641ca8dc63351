#include "sort/sizing.h"

#include <algorithm>

#include "platform/memory.h"
#include "sort/paging.h"
#include "sort/sort_state.h"

namespace {

// Bytes of the measured block that stay free after the sort's allocations.
constexpr std::int32_t kReservedBytes = 2000;

// One slot per 65,534 bytes keeps a page below 512 records before rounding.
constexpr std::int32_t kBytesPerSlot = 65534;

// Pages above 20 records are whole 4-record (512-byte) units.
constexpr std::int32_t kRoundAbove = 20;
constexpr std::int32_t kRecordUnit = 4;

}  // namespace

std::uint32_t free_memory_bytes() {
  return static_cast<std::uint32_t>(platform::free_memory_units()) * 16u;
}

bool size_pages(std::int16_t item_size) {
  if (item_size < 2) {
    sort_state.sort_error = kSortBadItemSize;
    return false;
  }
  sort_state.item_size = item_size;
  const std::int32_t free = static_cast<std::int32_t>(free_memory_bytes());
  // Room for two items (the pivot's copy and an exchange's third place,
  // which the layout has always set aside) and the reserve.
  const std::int32_t avail = free - 2 * item_size - kReservedBytes;
  if (avail < 0) {
    sort_state.sort_error = kSortNoMemory;
    return false;
  }
  // The slot tables hold 11 slots; the formula gives more only for figures
  // above 720,873 bytes of avail, where 11 pages of 508 records still fit.
  const std::int32_t slots =
      std::min<std::int32_t>(std::max(avail / kBytesPerSlot + 1, kMinSlots), kMaxSlots);
  std::int32_t records = (avail / kWorkRecordBytes) / slots;
  if (records > kRoundAbove) records -= records % kRecordUnit;
  records = std::min(records, kMaxPageRecords);
  const std::int32_t page_bytes = records * kWorkRecordBytes;
  sort_state.slot_count = static_cast<std::uint8_t>(slots);
  sort_state.page_records = static_cast<std::int16_t>(records);
  sort_run_buffers.page_bytes = static_cast<std::uint16_t>(page_bytes);
  // At most 65,024 / 2 = 32,512 items a page: fits the 16-bit field.
  const std::int32_t per_page = page_bytes / item_size;
  sort_state.items_per_page = static_cast<std::int16_t>(per_page);
  if (per_page < 1) {
    sort_state.sort_error = kSortNoMemory;
    return false;
  }
  sort_state.page_reciprocal = page_reciprocal_for(per_page);
  return true;
}
