#include "commands/sort_job.h"

#include "platform/program_records.h"

SortJob sort_job;

namespace {
platform::ProgramRecord sort_job_entry(sort_job, "sort_job");
}  // namespace
