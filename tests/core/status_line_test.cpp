/*
 * Checks the clock in row 1 and the statistics window, both by reading cells and attributes back
 * from the screen in state. Time passes only through the host: a test arms the clock, advances the
 * ticks and looks at what was drawn. The statistics come from the totals in state.tables, which a
 * test fills before it calls ShowStatistics.
 */
#include "core/status_line.h"

#include <gtest/gtest.h>

#include "core_rig.h"

namespace catalox::testing {
namespace {

class StatusLineTest : public CoreTest {};

TEST_F(StatusLineTest, ClockRollsOverMidnightAndTheYearTouchingOnlyItsCells) {
  for (int r = 1; r <= kScreenRows; ++r) PrintAt(state.screen, std::string(80, 'x'), r, 1, 30);
  MoveCursor(state.screen, 12, 40);
  // The copy is taken after the fill and the cursor move and before the clock is armed, so any
  // difference from it is the clock's doing.
  const TextScreen before = state.screen;
  host.SetNow(DateTime{2026, 12, 31, 23, 59, 59});
  ArmClock(state);
  host.AdvanceTicks(19);  // just over a second
  EXPECT_EQ(Cells(1, 71, 8), "00:00:00");
  EXPECT_EQ(Cells(1, 3, 8), "01/01/27");
  int changed = 0;
  for (int r = 1; r <= kScreenRows; ++r)
    for (int c = 1; c <= kScreenColumns; ++c) {
      // The date takes columns 3 to 10 and the time 71 to 78, separators included: 8 + 8 = 16
      // cells.
      const bool clockCell = r == 1 && ((c >= 3 && c <= 10) || (c >= 71 && c <= 78));
      if (clockCell) {
        EXPECT_EQ(Attr(r, c), 112);
        ++changed;
      } else {
        EXPECT_EQ(state.screen.At(r, c), before.At(r, c)) << r << "," << c;
      }
    }
  EXPECT_EQ(changed, 16);
  EXPECT_EQ(state.screen.cursor, before.cursor);

  StopClock(state);
  host.AdvanceTicks(200);
  EXPECT_EQ(Cells(1, 71, 8), "00:00:00") << "a stopped clock stands still";
}

TEST_F(StatusLineTest, ClockFollowsTheSeconds) {
  ArmClock(state);
  host.AdvanceTicks(19);
  EXPECT_EQ(Cells(1, 71, 8), "10:00:01");
  // 19 + 18 = 37 ticks in all carry the clock past its second full second.
  host.AdvanceTicks(18);
  EXPECT_EQ(Cells(1, 71, 8), "10:00:02");
  EXPECT_EQ(Cells(1, 3, 8), "12/22/26");
}

TEST_F(StatusLineTest, StatisticsOfAnEmptyList) {
  ShowStatistics(state);
  EXPECT_TRUE(state.statsWindowOpen);
  EXPECT_FALSE(state.screen.cursor.visible);
  EXPECT_EQ(Cells(4, 13, 10), "Subjects:");
  EXPECT_EQ(Cells(4, 23, 11), "    0");
  EXPECT_EQ(Cells(4, 34, 7), "Files:");
  EXPECT_EQ(Cells(4, 41, 12), "     0");
  EXPECT_EQ(Cells(4, 53, 9), "OFFLine:");
  EXPECT_EQ(Cells(4, 62, 6), "     0");
  // The byte count is right-aligned in columns 46 to 56, so its single digit stands in column 56,
  // after 3 blanks of gap and 10 of padding.
  EXPECT_EQ(Cells(5, 18, 45), "    0 Files ONLine, Using" + std::string(13, ' ') + "0 Bytes");
  EXPECT_EQ(Attr(4, 13), 10);
  EXPECT_EQ(Attr(4, 27), 14);
  EXPECT_EQ(Attr(4, 67), 14);
  EXPECT_EQ(Attr(5, 22), 15);
  EXPECT_EQ(Attr(5, 23), 11);
  EXPECT_EQ(Attr(5, 56), 15);
  EXPECT_EQ(Attr(5, 58), 11);
  EXPECT_EQ(Attr(3, 10), 13) << "window 1 frame";
  EXPECT_EQ(Attr(6, 71), 13);
  state.windows.Close(state.screen, 1);
  EXPECT_EQ(Row(4), "") << "the window put the screen back";
}

TEST_F(StatusLineTest, StatisticsOfLargeTotalsWithTheOverflowMark) {
  ListTotals& t = state.tables.totals;
  t.subjectCount = 250;
  t.fileCount = 123456;
  t.offlineCount = 1500;
  t.onlineCount = 12345;
  t.totalBytes = 1234567;
  ShowStatistics(state);
  EXPECT_EQ(Cells(4, 23, 5), "  250");
  // A number too wide for its field loses characters on the left and gets a % in front: 123,456
  // needs 7 places, so the field of 6 shows % and the last 5. In the same way 12,345 in 5 places
  // becomes %,345, where the comma is one of the characters kept.
  EXPECT_EQ(Cells(4, 41, 6), "%3,456");
  EXPECT_EQ(Cells(4, 62, 6), " 1,500");
  EXPECT_EQ(Cells(5, 18, 5), "%,345");
  EXPECT_EQ(Cells(5, 46, 11), "  1,234,567");
  EXPECT_EQ(Cells(5, 57, 6), " Bytes");

  t.totalBytes = 4'000'000'000;  // past 32 bits
  // Drawn again with no Close in between. 4,000,000,000 takes 13 places with its commas, so % and
  // the last 10 characters fill the field of 11.
  ShowStatistics(state);
  EXPECT_EQ(Cells(5, 46, 11), "%00,000,000");
}

}  // namespace
}  // namespace catalox::testing
