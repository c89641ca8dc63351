#include "commands/program_reset.h"

#include "commands/extract_criteria.h"
#include "commands/merge.h"
#include "commands/sort_fields.h"
#include "commands/sort_item.h"
#include "commands/sort_job.h"
#include "commands/sort_phases.h"
#include "navfiles/streams.h"
#include "session/program_state.h"
#include "sort/sort_engine.h"

void reset_program_records() {
  reset_streams();
  reset_sort_state();
  reset_program_state();
  extract_criteria = ExtractCriteria{};
  sort_fields.fill(' ');
  current_item = SortItem{};
  sort_job = SortJob{};
  sort_input_counts = SortInputCounts{};
  merge_counters = MergeCounters{};
}
