// The three steps that the sort engine calls by name during sort_run. The
// program defines them in commands/; the engine's tests define their own.
#pragma once

#include <cstdint>

// Produces every item of the run and hands each to sort_put.
void input_phase();

// True when the item at first sorts strictly before the item at second.
// Both point at item_size bytes; neither is changed.
bool item_less(const std::uint8_t* first, const std::uint8_t* second);

// Takes the items back in order with sort_get while sort_done is false.
void output_phase();
