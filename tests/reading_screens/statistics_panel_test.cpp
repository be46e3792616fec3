// The statistics panel: the totals of the list in use in window 1.
#include "reading_screens/statistics_panel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "model/screen_text.h"
#include "support/screen_cells.h"

namespace catalox {
namespace {

class StatisticsPanelTest : public ::testing::Test {
 protected:
  // Blanks at the end of the run are trimmed but leading ones stay, so the expected strings also
  // show how numbers are right-aligned in their fields.
  std::string Cells(int row, int column, int length) const {
    return testing::TrimmedCells(screen, row, column, length);
  }
  int Attr(int row, int column) const { return screen.At(row, column).attr; }

  TextScreen screen;
  WindowStack windows;
  ListTotals totals;
};

TEST_F(StatisticsPanelTest, OfAnEmptyList) {
  // The optional lets the panel be destroyed in mid-test, so that the screen can be looked at
  // after its window has closed.
  std::optional<StatisticsPanel> panel;
  panel.emplace(windows, screen, totals);
  EXPECT_FALSE(screen.cursor.visible);
  EXPECT_EQ(Cells(4, 13, 10), "Subjects:");
  EXPECT_EQ(Cells(4, 23, 11), "    0");
  EXPECT_EQ(Cells(4, 34, 7), "Files:");
  EXPECT_EQ(Cells(4, 41, 12), "     0");
  EXPECT_EQ(Cells(4, 53, 9), "OFFLine:");
  EXPECT_EQ(Cells(4, 62, 6), "     0");
  // The 25 characters up to "Using" and the 13 blanks fill columns 18 to 55, so the byte total's
  // last digit falls in column 56, where its attribute is checked below.
  EXPECT_EQ(Cells(5, 18, 45), "    0 Files ONLine, Using" + std::string(13, ' ') + "0 Bytes");
  EXPECT_EQ(Attr(4, 13), 10);
  // Column 27 is the last of the five-wide subject count that starts at 23, so this is the digit's
  // own attribute, not its label's.
  EXPECT_EQ(Attr(4, 27), 14);
  EXPECT_EQ(Attr(4, 67), 14);
  EXPECT_EQ(Attr(5, 22), 15);
  EXPECT_EQ(Attr(5, 23), 11);
  EXPECT_EQ(Attr(5, 56), 15);
  EXPECT_EQ(Attr(5, 58), 11);
  EXPECT_EQ(Attr(3, 10), 13) << "window 1 frame";
  EXPECT_EQ(Attr(6, 71), 13);
  panel.reset();
  EXPECT_EQ(RenderRowText(screen, 4), "") << "the window put the screen back";
}

TEST_F(StatisticsPanelTest, OfLargeTotalsWithTheOverflowMark) {
  totals.subjectCount = 250;
  totals.fileCount = 123456;
  totals.offlineCount = 1500;
  totals.onlineCount = 12345;
  totals.totalBytes = 1234567;
  {
    const StatisticsPanel panel(windows, screen, totals);
    EXPECT_EQ(Cells(4, 23, 5), "  250");
    // A number too wide for its field keeps its rightmost characters, the first of them replaced
    // by %: 123,456 needs seven places, six leave "23,456", and that shows as "%3,456".
    EXPECT_EQ(Cells(4, 41, 6), "%3,456");
    EXPECT_EQ(Cells(4, 62, 6), " 1,500");
    EXPECT_EQ(Cells(5, 18, 5), "%,345");
    EXPECT_EQ(Cells(5, 46, 11), "  1,234,567");
    EXPECT_EQ(Cells(5, 57, 6), " Bytes");
  }
  // The block above has already closed the first panel, so this total is seen through a newly
  // built one. 4,000,000,000 takes 13 places with its commas, two more than the field's 11.
  totals.totalBytes = 4'000'000'000;  // past 32 bits
  const StatisticsPanel panel(windows, screen, totals);
  EXPECT_EQ(Cells(5, 46, 11), "%00,000,000");
}

}  // namespace
}  // namespace catalox
