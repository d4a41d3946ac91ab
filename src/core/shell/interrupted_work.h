#pragma once
// What a killed run left unfinished in the program directory, dealt with at start-up (the
// window and the command line alike): the file layer's leftover temporary files in the
// program directory and the aircraft database go, and the history imports noted as pending
// are done.

#include "core/shell/program_state.h"

namespace tavo {

void FinishInterruptedWork(const ProgramState& state);

}  // namespace tavo
