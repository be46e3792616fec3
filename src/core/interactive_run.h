// The interactive run: configuration, the choice of a list, its reading with the dashboard,
// the statistics panel, and the main menu of actions until the operator quits.
#pragma once

#include "core/program_state.h"

namespace catalox {

// Runs from the backdrop to the end of the program.
void RunInteractive(ProgramState& state);

}  // namespace catalox
