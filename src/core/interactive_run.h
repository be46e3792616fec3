// The interactive run: configuration, the choice of a list, its reading with the dashboard,
// the statistics panel, and the main menu of actions until the operator quits.
#pragma once

#include <string>
#include <vector>

#include "core/program_state.h"

namespace catalox {

// The twelve items of the main menu; "-" is a separator.
std::vector<std::string> MainMenuItems();

// Writes the description of the item on the status row (columns 1-59) unless it is already
// there; describedItem remembers which one stands.
void ShowItemDescription(TextScreen& screen, int item, int& describedItem);

// Runs from the backdrop to the end of the program.
void RunInteractive(ProgramState& state);

}  // namespace catalox
