#include "sort/sort_state.h"

#include "platform/program_records.h"

SortState sort_state;
SortRunBuffers sort_run_buffers;
SortTransfers sort_transfers;

namespace {

platform::ProgramRecord sort_state_entry(sort_state, "sort_state");
platform::ProgramRecord sort_run_buffers_entry(sort_run_buffers, "sort_run_buffers");
platform::ProgramRecord sort_transfers_entry(sort_transfers, "sort_transfers");

}  // namespace
