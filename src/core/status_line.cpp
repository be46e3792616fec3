/*
 * Draws the clock and the statistics panel straight into the state's screen. The clock can be
 * drawn on demand or by the host's second hook, while the panel shows the list's totals as they
 * are when it is opened.
 */
#include "core/status_line.h"

#include "model/dates.h"
#include "model/number_format.h"
#include "model/text_layout.h"
#include "ui/colour_scheme.h"

namespace catalox {
namespace {

// Top row, left column, bottom row, right column.
constexpr Rect kStatisticsWindow{3, 10, 6, 71};
constexpr int kLabelColour = 10;
constexpr int kCountColour = 14;
constexpr int kOnlineTextColour = 11;
constexpr int kOnlineFigureColour = 15;

}  // namespace

void ShowClock(TextScreen& screen, const DateTime& now) {
  PrintAt(screen, TimeOfDay(now), 1, 71, kStatusColour);
  PrintAt(screen, ShortDate(now), 1, 3, kStatusColour);
}

void ShowClock(ProgramState& state) { ShowClock(state.screen, state.host.Now()); }

void ArmClock(ProgramState& state) {
  // The hook keeps a reference to the state, so the state must outlive it or StopClock must run
  // first.
  state.host.SetSecondHook([&state] { ShowClock(state); });
}

void StopClock(ProgramState& state) { state.host.SetSecondHook({}); }

void ShowStatistics(ProgramState& state) {
  TextScreen& s = state.screen;
  const ListTotals& t = state.tables.totals;
  ShowCursor(s, false);
  state.windows.Open(s, kStatisticsWindowNumber, kStatisticsWindow, kDialogFrameColour);
  state.statsWindowOpen = true;
  PrintAt(s, "Subjects: ", 4, 13, kLabelColour);
  PrintAt(s, FormatInteger(t.subjectCount, "####,"), 4, 23, kCountColour);
  PrintAt(s, "Files: ", 4, 34, kLabelColour);
  PrintAt(s, FormatInteger(t.fileCount, "#####,"), 4, 41, kCountColour);
  PrintAt(s, "OFFLine: ", 4, 53, kLabelColour);
  PrintAt(s, FormatInteger(t.offlineCount, "#####,"), 4, 62, kCountColour);
  // Printed before the two figures: the byte total at column 46 goes over the blanks after
  // "Using", which would otherwise wipe it.
  PrintAt(s, " Files ONLine, Using               Bytes", 5, 23, kOnlineTextColour);
  PrintAt(s, FormatInteger(t.onlineCount, "####,"), 5, 18, kOnlineFigureColour);
  PrintAt(s, FormatInteger(t.totalBytes, "##########,"), 5, 46, kOnlineFigureColour);
}

}  // namespace catalox
