/*
 * Draws the clock and the status row in one shared colour; once armed, the host's second hook
 * redraws the clock until it is stopped.
 */
#include "ui/status_rows.h"

#include "ui/colour_scheme.h"
#include "ui/prompts.h"

namespace catalox {

void ShowClock(TextScreen& screen, const DateTime& now) {
  PrintAt(screen, TimeOfDay(now), 1, 71, kStatusColour);
  PrintAt(screen, ShortDate(now), 1, 3, kStatusColour);
}

void ArmClock(Host& host, TextScreen& screen) {
  // The hook holds references, so screen and host must outlive it unless StopClock runs first.
  host.SetSecondHook([&host, &screen] { ShowClock(screen, host.Now()); });
}

void StopClock(Host& host) { host.SetSecondHook({}); }

void ShowStatusText(TextScreen& screen, std::string_view text, int clearTo) {
  // A clearTo of 60 spares the key help in columns 61 to 79, though a longer text still overwrites
  // it.
  ClearRegion(screen, {kScreenRows, 1, kScreenRows, clearTo}, kStatusColour);
  PrintOnRow(screen, text, kScreenRows, 1, kStatusColour);
}

void ShowEnterPrompt(TextScreen& screen, int clearTo) {
  ShowStatusText(screen, "Press <Enter> to continue...", clearTo);
}

std::string KeyHelpText() { return "[\x18][\x19] Moves Hilite"; }

void ShowKeyHelp(TextScreen& screen) {
  PrintAt(screen, KeyHelpText(), kScreenRows, 61, kStatusColour);
}

}  // namespace catalox
