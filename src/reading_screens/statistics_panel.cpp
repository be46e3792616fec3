/*
 * Draws the totals once, in the constructor, after window_ has opened the panel beneath them;
 * later changes to the totals are not shown.
 */
#include "reading_screens/statistics_panel.h"

#include "model/number_format.h"
#include "ui/colour_scheme.h"

namespace catalox {
namespace {

// Top, left, bottom, right: the text rows 4 and 5 lie between the edges at 3 and 6.
constexpr Rect kStatisticsWindow{3, 10, 6, 71};
constexpr int kLabelColour = 10;         // light green
constexpr int kCountColour = 14;         // yellow
constexpr int kOnlineTextColour = 11;    // light cyan
constexpr int kOnlineFigureColour = 15;  // white

}  // namespace

StatisticsPanel::StatisticsPanel(WindowStack& windows, TextScreen& s, const ListTotals& t)
    : window_(windows, s, kPanelWindow, kStatisticsWindow, kDialogFrameColour) {
  ShowCursor(s, false);
  PrintAt(s, "Subjects: ", 4, 13, kLabelColour);
  PrintAt(s, FormatInteger(t.subjectCount, "####,"), 4, 23, kCountColour);
  PrintAt(s, "Files: ", 4, 34, kLabelColour);
  PrintAt(s, FormatInteger(t.fileCount, "#####,"), 4, 41, kCountColour);
  PrintAt(s, "OFFLine: ", 4, 53, kLabelColour);
  PrintAt(s, FormatInteger(t.offlineCount, "#####,"), 4, 62, kCountColour);
  // Printed before the byte figure, whose place is the gap in this text: "Using" ends in column 42
  // and the figure starts in 46. In the other order these blanks would wipe it out.
  PrintAt(s, " Files ONLine, Using               Bytes", 5, 23, kOnlineTextColour);
  PrintAt(s, FormatInteger(t.onlineCount, "####,"), 5, 18, kOnlineFigureColour);
  PrintAt(s, FormatInteger(t.totalBytes, "##########,"), 5, 46, kOnlineFigureColour);
}

}  // namespace catalox
