#include "sort/work_file.h"

#include <cstddef>

#include "platform/files.h"
#include "platform/scratch_files.h"
#include "sort/sort_state.h"

namespace {

// The first byte of page in the work file.
std::uint64_t page_offset(std::int32_t page) {
  return static_cast<std::uint64_t>(page) * sort_run_buffers.page_bytes;
}

// Settles a transfer: anything but a whole page moved sets the code;
// a whole page adds to the count.
void settle_transfer(int err, std::size_t moved, std::int16_t code, std::uint32_t& count) {
  if (err != 0 || moved != sort_run_buffers.page_bytes) {
    sort_state.sort_error = code;
    return;
  }
  ++count;
}

}  // namespace

void create_work_file() {
  // A scratch file, named for removal before it exists: a signal that ends
  // the program the moment after the create must not leave it.
  if (platform::scratch_file_create(sort_state.work_file, kWorkFileName, true) != 0) {
    sort_state.sort_error = kSortCreateFailed;
    return;
  }
  sort_state.work_file_open = true;
}

void write_page(std::int32_t page, const std::uint8_t* buffer) {
  if (sort_state.sort_error != 0) return;
  std::size_t moved = 0;
  const int err = platform::file_write_at(sort_state.work_file, buffer, sort_run_buffers.page_bytes,
                                          page_offset(page), moved);
  settle_transfer(err, moved, kSortWriteFailed, sort_transfers.pages_written);
}

void read_page(std::int32_t page, std::uint8_t* buffer) {
  if (sort_state.sort_error != 0) return;
  std::size_t moved = 0;
  const int err = platform::file_read_at(sort_state.work_file, buffer, sort_run_buffers.page_bytes,
                                         page_offset(page), moved);
  settle_transfer(err, moved, kSortReadFailed, sort_transfers.pages_read);
}

void discard_work_file() {
  if (!sort_state.work_file_open) return;
  platform::file_close(sort_state.work_file);
  // A failed removal is tried again on the program's way out.
  platform::scratch_file_remove(kWorkFileName);
}
