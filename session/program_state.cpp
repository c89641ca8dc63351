#include "session/program_state.h"

ProgramState program_state;
