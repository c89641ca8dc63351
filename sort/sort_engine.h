// The paged sort engine: one call of sort_run sorts a stream of fixed-size
// items, keeping them in page buffers sized from the free memory figure and
// swapping pages to the work file "SOWRK.$$$" when they do not all fit. It
// calls the steps its client hands it with the run (sort_steps.h).
#pragma once

#include <cstdint>

struct SortSteps;  // sort_steps.h

// The work file, in the current directory.
inline constexpr const char kWorkFileName[] = "SOWRK.$$$";

// Result codes of a run (sort_error and the value of sort_run).
constexpr std::int16_t kSortOk = 0;
constexpr std::int16_t kSortNoMemory = 3;       // no page of at least one item
constexpr std::int16_t kSortBadItemSize = 8;    // item size below 2
constexpr std::int16_t kSortTooManyItems = 9;   // more than 32,767 items offered
constexpr std::int16_t kSortWriteFailed = 10;   // writing a page failed
constexpr std::int16_t kSortReadFailed = 11;    // reading a page failed
constexpr std::int16_t kSortCreateFailed = 12;  // creating the work file failed

// Runs one whole sort of items of item_size bytes: sizes and allocates the
// pages, calls steps.input_phase, orders the items (steps.order_items) and
// calls steps.output_phase if nothing failed, removes the work file if it
// made one, releases its memory in reverse order. Returns the result code,
// also left in sort_state.sort_error.
std::int16_t sort_run(std::int16_t item_size, const SortSteps& steps);

// Copies one item (item_size bytes) into the engine; ignored once an error
// is set; the 32,768th item sets result 9.
// REQUIRES: called from the input step during a run.
void sort_put(const std::uint8_t* item);

// Copies the next item in sorted order to destination (item_size bytes) and
// moves on. Delivers nothing if a page cannot be brought in (sort_error set).
// REQUIRES: called from the output step during a run, while sort_done is false.
void sort_get(std::uint8_t* destination);

// As sort_get, but gives the location of the item in its page instead of
// a copy: valid until the next sort_next or sort_get, and nullptr when
// nothing was delivered (sort_error set).
// REQUIRES: as sort_get.
const std::uint8_t* sort_next();

// True once an error is set or every item has been delivered.
bool sort_done();

// The result code of the run so far (sort_state.sort_error): 0 while nothing
// failed. Sort steps read it to tell a run that is failing.
std::int16_t sort_error();

// Writes a line end, then the console message for a result code and a line
// end (only the first line end for an unknown code).
void report_sort_result(std::int16_t code);
