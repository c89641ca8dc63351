// The in-place ordering of the items.
#pragma once

// Orders items 0 .. item_count - 1 by item_less with a non-recursive
// quicksort (a stack of at most 20 ranges, the larger part stacked),
// comparing against a copy of the pivot: in the quicksort's own frame for
// 75-byte items, in pivot_buffer for any other size. Every fetch keeps the
// pages of the other two of i, j and mid resident. Stops at once when a
// page transfer sets sort_error.
void quicksort_items();
