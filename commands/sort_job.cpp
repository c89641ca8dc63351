#include "commands/sort_job.h"

SortJob sort_job;
