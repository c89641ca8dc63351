// SortSteps: the steps a client of the sort engine hands to sort_run with
// each run, so that the engine names no procedure of its clients. A client
// makes its steps with sort_steps_of from its three procedures: the input
// step, the order of its items and the output step (or sort_steps_ordered,
// with an order that prepares the pivot).
#pragma once

#include "sort/quicksort.h"

struct SortSteps {
  // Produces every item of the run and hands each to sort_put; called once.
  void (*input_phase)();
  // Orders the items in place by the client's comparison (quicksort_ordered);
  // called once the input step ended with nothing failed.
  void (*order_items)();
  // Takes the items back in order with sort_get while sort_done is false;
  // called once the items are ordered with nothing failed.
  void (*output_phase)();
};

// The steps of a client whose items order by item_less. The quicksort is
// made for item_less in the file that names these steps: there item_less
// inlines into its loops.
template <void (*input_phase)(), ItemLess item_less, void (*output_phase)()>
inline constexpr SortSteps sort_steps_of = {input_phase, quicksort_ordered<PlainOrder<item_less>>,
                                            output_phase};

// The steps of a client whose items order by Order (quicksort.h), which
// works out once a partition what its comparisons read of the pivot.
template <void (*input_phase)(), typename Order, void (*output_phase)()>
inline constexpr SortSteps sort_steps_ordered = {input_phase, quicksort_ordered<Order>,
                                                 output_phase};
