// The rows that frame the interactive screen: the clock in the top bar, the status row.
#include "ui/status_rows.h"

#include <gtest/gtest.h>

#include <string>

#include "model/screen_text.h"
#include "support/patterned_screen.h"
#include "support/scripted_host.h"
#include "support/screen_cells.h"

namespace catalox {
namespace {

using testing::Cells;

using testing::Filled;

// The ticks are those of the PC timer, about 18.2 a second, so 19 carry 23:59:59 past midnight.
// Comparing cell by cell with the copy taken before the clock was armed catches a write outside
// the date and the time.
TEST(Clock, RollsOverMidnightAndTheYearTouchingOnlyItsCells) {
  TextScreen screen = Filled();
  MoveCursor(screen, 12, 40);
  const TextScreen before = screen;
  ScriptedHost host(DateTime{2026, 12, 31, 23, 59, 59});
  ArmClock(host, screen);
  host.AdvanceTicks(19);  // just over a second
  EXPECT_EQ(Cells(screen, 1, 71, 8), "00:00:00");
  EXPECT_EQ(Cells(screen, 1, 3, 8), "01/01/27");
  int changed = 0;
  for (int r = 1; r <= kScreenRows; ++r)
    for (int c = 1; c <= kScreenColumns; ++c) {
      const bool clockCell = r == 1 && ((c >= 3 && c <= 10) || (c >= 71 && c <= 78));
      if (clockCell) {
        EXPECT_EQ(screen.At(r, c).attr, 112);
        // Counts the cells looked at as clock cells, 8 for the date and 8 for the time, whether or
        // not they differ from before.
        ++changed;
      } else {
        EXPECT_EQ(screen.At(r, c), before.At(r, c)) << r << "," << c;
      }
    }
  EXPECT_EQ(changed, 16);
  EXPECT_EQ(screen.cursor, before.cursor);

  StopClock(host);
  host.AdvanceTicks(200);
  EXPECT_EQ(Cells(screen, 1, 71, 8), "00:00:00") << "a stopped clock stands still";
}

TEST(Clock, FollowsTheSeconds) {
  TextScreen screen;
  ScriptedHost host(DateTime{2026, 12, 22, 10, 0, 0});
  ArmClock(host, screen);
  host.AdvanceTicks(19);
  EXPECT_EQ(Cells(screen, 1, 71, 8), "10:00:01");
  // 37 ticks in all are 2.03 seconds; 36 would still fall short of the second one.
  host.AdvanceTicks(18);
  EXPECT_EQ(Cells(screen, 1, 71, 8), "10:00:02");
  EXPECT_EQ(Cells(screen, 1, 3, 8), "12/22/26");
}

TEST(StatusText, ClearsTheColumnsAskedForAndNeverRunsOffTheRow) {
  TextScreen s = Filled();
  ShowStatusText(s, "Searching input file...", 60);
  // The text has 23 characters, so 37 blanks complete the 60 columns asked for and the last 20
  // keep the fill.
  EXPECT_EQ(RenderRowText(s, 25),
            "Searching input file..." + std::string(37, ' ') + std::string(20, 'x'));
  EXPECT_EQ(s.At(25, 1).attr, 112);
  EXPECT_EQ(s.At(25, 60).attr, 112);
  EXPECT_EQ(s.At(25, 61).attr, 30);

  s = Filled();
  ShowEnterPrompt(s, 30);
  EXPECT_EQ(RenderRowText(s, 25), "Press <Enter> to continue...  " + std::string(50, 'x'));

  // The text is cut at column 80; row 24 is looked at too, in case it strays.
  ShowStatusText(s, std::string(100, 'y'));
  EXPECT_EQ(RenderRowText(s, 25), std::string(80, 'y'));
  EXPECT_EQ(RenderRowText(s, 24), std::string(80, 'x'));
}

TEST(StatusText, KeyHelpHasTheArrowsOfCodePage437AtColumn61) {
  // Each arrow is one byte on the screen, so the text takes 19 cells, columns 61 to 79. Rendering
  // turns the arrows into UTF-8 and drops the trailing blank.
  ASSERT_EQ(KeyHelpText().size(), 19U);
  TextScreen s;
  ShowKeyHelp(s);
  EXPECT_EQ(RenderRowText(s, 25), std::string(60, ' ') + "[\u2191][\u2193] Moves Hilite");
  EXPECT_EQ(s.At(25, 79).attr, 112);
}

}  // namespace
}  // namespace catalox
