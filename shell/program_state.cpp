#include "shell/program_state.h"

ProgramState program_state;
