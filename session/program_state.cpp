#include "session/program_state.h"

#include "platform/program_records.h"

ProgramState program_state;

namespace {
platform::ProgramRecord program_state_entry(program_state, "program_state");
}  // namespace
