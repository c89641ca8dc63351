#include "platform/program_records.h"

namespace platform {
namespace {

const ProgramRecord* last_entered = nullptr;  // the head of the list

}  // namespace

void enter_program_record(ProgramRecord& entry) {
  entry.next = last_entered;
  last_entered = &entry;
}

const ProgramRecord* program_records() { return last_entered; }

void reset_program_records() {
  // Every release first: one may change another record (a stream's file
  // forgotten by the list of files removed on the way out).
  for (const ProgramRecord* at = last_entered; at != nullptr; at = at->next) {
    if (at->release != nullptr) at->release();
  }
  for (const ProgramRecord* at = last_entered; at != nullptr; at = at->next) {
    at->assign_initial(at->record);
  }
}

}  // namespace platform
