// The work file "SOWRK.$$$": made on the first overflow of a run, holding
// page p at byte p * page_bytes, each page moved whole in one request, and
// removed at the end of the run that made it.
#pragma once

#include <cstdint>

// Creates the work file new, empty, for reading and writing: a stale file
// or a link planted under its name is removed first, never written
// through. Sets work_file_open, or sort_error 12 if it cannot be created.
void create_work_file();

// Move one whole page between buffer and its place in the work file: one
// transfer at the page's offset. Do nothing while sort_error is set; a
// failed or short transfer sets sort_error 10 (write) or 11 (read).
void write_page(std::int32_t page, const std::uint8_t* buffer);
void read_page(std::int32_t page, std::uint8_t* buffer);

// If this run created the work file (work_file_open): closes and removes
// it; the run's result stands. From its creation until it is removed it is
// a scratch file (platform/scratch_files.h), removed on any way out.
void discard_work_file();
