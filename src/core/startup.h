// Program start: the colour schemes of the display, the cleared screen, the command tail, and
// the hand-over to batch mode (a "/" in the tail) or to the interactive run.
#pragma once

#include <string>

#include "core/program_state.h"
#include "core/program_titles.h"

namespace catalox {

// Runs the whole program on the state's host; returns the exit status.
int RunProgram(ProgramState& state, const std::string& commandTail);

// The menu colour schemes of a colour or a monochrome display.
void ChooseColourSchemes(ProgramState& state);

// The interactive backdrop: top bar with date, title and time, the shaded work area, the
// status row and the maker's notice line.
void DrawBackdrop(ProgramState& state);

}  // namespace catalox
