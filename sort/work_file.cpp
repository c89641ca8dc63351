#include "sort/work_file.h"

#include <cstddef>

#include "platform/files.h"
#include "sort/sort_state.h"

namespace {

// Positions the work file at the first byte of page.
bool seek_page(std::int32_t page) {
  const std::uint64_t offset =
      static_cast<std::uint64_t>(page) * sort_run_buffers.page_bytes;
  return platform::file_seek(sort_state.work_file, offset) == 0;
}

}  // namespace

void create_work_file() {
  if (platform::file_create_read_write(sort_state.work_file, kWorkFileName) != 0) {
    sort_state.sort_error = kSortCreateFailed;
    return;
  }
  sort_state.work_file_open = true;
}

void write_page(std::int32_t page, const std::uint8_t* buffer) {
  if (sort_state.sort_error != 0) return;
  const std::size_t n = sort_run_buffers.page_bytes;
  std::size_t moved = 0;
  if (!seek_page(page) ||
      platform::file_write(sort_state.work_file, buffer, n, moved) != 0 || moved != n) {
    sort_state.sort_error = kSortWriteFailed;
    return;
  }
  ++sort_transfers.pages_written;
}

void read_page(std::int32_t page, std::uint8_t* buffer) {
  if (sort_state.sort_error != 0) return;
  const std::size_t n = sort_run_buffers.page_bytes;
  std::size_t moved = 0;
  if (!seek_page(page) ||
      platform::file_read(sort_state.work_file, buffer, n, moved) != 0 || moved != n) {
    sort_state.sort_error = kSortReadFailed;
    return;
  }
  ++sort_transfers.pages_read;
}

void discard_work_file() {
  if (!sort_state.work_file_open) return;
  platform::file_close(sort_state.work_file);
  platform::file_remove(kWorkFileName);
}
