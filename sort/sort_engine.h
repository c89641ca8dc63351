// The paged sort engine: one call of sort_run sorts a stream of fixed-size
// items, keeping them in page buffers sized from the free memory figure and
// swapping pages to the work file "SOWRK.$$$" when they do not all fit. It
// calls input_phase, item_less and output_phase (sort_steps.h) by name.
#pragma once

#include <cstdint>

// Runs one whole sort of items of item_size bytes: sizes and allocates the
// pages, calls input_phase, orders the items, calls output_phase if nothing
// failed, removes the work file if it made one, releases its memory in
// reverse order. Returns the result code, also left in sort_state.sort_error.
std::int16_t sort_run(std::int16_t item_size);

// Copies one item (item_size bytes) into the engine; ignored once an error
// is set; the 32,768th item sets result 9.
// REQUIRES: called from input_phase during a run.
void sort_put(const std::uint8_t* item);

// Copies the next item in sorted order to destination (item_size bytes) and
// moves on. Delivers nothing if a page cannot be brought in (sort_error set).
// REQUIRES: called from output_phase during a run, while sort_done is false.
void sort_get(std::uint8_t* destination);

// True once an error is set or every item has been delivered.
bool sort_done();

// Writes a line end, then the console message for a result code and a line
// end (only the first line end for an unknown code).
void report_sort_result(std::int16_t code);
