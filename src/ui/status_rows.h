// The two rows that frame the interactive screen: the clock and date in the top bar (row 1),
// and the status row (row 25) with its texts and the key help of the menus.
#pragma once

#include <string>
#include <string_view>

#include "model/dates.h"
#include "model/host.h"
#include "model/text_screen.h"

namespace catalox {

// The time of day at row 1, column 71 and the short date at row 1, column 3, both in
// the status colour; only those 16 cells change, the cursor stays where it is.
void ShowClock(TextScreen& screen, const DateTime& now);
// Runs ShowClock once a second between two steps of whatever the program does, and stops it.
void ArmClock(Host& host, TextScreen& screen);
void StopClock(Host& host);

// Row 25: columns 1 to clearTo cleared to blanks in the status colour, then the text from
// column 1 in the same attribute, cut at the row's end.
void ShowStatusText(TextScreen& screen, std::string_view text, int clearTo = kScreenColumns);
// The same with "Press <Enter> to continue...".
void ShowEnterPrompt(TextScreen& screen, int clearTo = kScreenColumns);

// "[↑][↓] Moves Hilite": the 19-character key help of the menus, and its place on row 25
// (column 61, the status colour).
std::string KeyHelpText();
void ShowKeyHelp(TextScreen& screen);

}  // namespace catalox
