#include "sort/sort_state.h"

SortState sort_state;
SortRunBuffers sort_run_buffers;
SortTransfers sort_transfers;
