#include "session/program_state.h"

ProgramState program_state;

void reset_program_state() { program_state = ProgramState{}; }
