// The fixed furniture of the interactive screen: the clock and date on row 1 and the
// statistics panel in window 1 (the key help of the status row is in ui/prompts.h).
#pragma once

#include <string>

#include "core/program_state.h"

namespace catalox {

// The time of day at row 1, column 71 and the short date at row 1, column 3, both in
// the status colour; only those 16 cells change, the cursor stays where it is.
void ShowClock(TextScreen& screen, const DateTime& now);
void ShowClock(ProgramState& state);

// Runs ShowClock once a second between two steps of whatever the program does, and stops it.
void ArmClock(ProgramState& state);
void StopClock(ProgramState& state);

// The window that holds the statistics panel.
inline constexpr int kStatisticsWindowNumber = 1;

// Opens the statistics window over rows 3-6, columns 10-71 and shows the list's totals in it; sets
// statsWindowOpen.
void ShowStatistics(ProgramState& state);

}  // namespace catalox
