// The screens of the two readings.
#include "reading_screens/master_list_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "reading_screens/screens_rig.h"
#include "model/keys.h"
#include "model/screen_text.h"
#include "support/screen_cells.h"

namespace catalox {
namespace {

using testing::Cells;
using testing::CrLfFile;
using testing::FileLine;
using testing::ScreensRig;

int Attr(const TextScreen& s, int row, int column) { return s.At(row, column).attr; }

const std::string kTotals = "  812 Files,  35261442 Bytes In Database";

TEST(BatchReading, ShowsTheLineCounterOnRow7AndTheTotalsLineOnRow8) {
  ScreensRig rig;
  ASSERT_EQ(rig.ShownBatch(CrLfFile({"Games", FileLine("A.ZIP", "100", "07/01/90", "A game"), "", kTotals})),
            ReadOutcome::Read);
  EXPECT_EQ(RenderRowText(rig.screen, 7), std::string(27, ' ') + "Reading Line:" + std::string(8, ' ') + "4");
  EXPECT_EQ(Attr(rig.screen, 7, 28), 7);
  EXPECT_EQ(Attr(rig.screen, 7, 43), 112);
  EXPECT_EQ(Attr(rig.screen, 7, 49), 112);
  EXPECT_EQ(RenderRowText(rig.screen, 8), std::string(20, ' ') + kTotals);  // centred on 38 characters
  EXPECT_EQ(Attr(rig.screen, 8, 23), 7);
  const std::string screen = RenderScreenText(rig.screen);
  EXPECT_EQ(screen, std::string(6, '\n') + RenderRowText(rig.screen, 7) + "\n" + RenderRowText(rig.screen, 8) +
                        std::string(18, '\n'));
}

TEST(BatchReading, ATotalsLineWiderThanTheScreenStaysOnItsRow) {
  ScreensRig rig;
  const std::string wide = "  812 Files,  35261442" + std::string(80, ' ') + " Bytes In Database";
  ASSERT_EQ(rig.ShownBatch(CrLfFile({wide})), ReadOutcome::Read);
  EXPECT_EQ(Cells(rig.screen, 8, 1, 22), wide.substr(0, 22));
  EXPECT_EQ(RenderRowText(rig.screen, 9), "");
  EXPECT_EQ(rig.tables.totals.databaseBytes, 35261442);
}

// A subject of fourteen files, a blank line, a second subject with an off-line file, the
// totals line, one more file and a blank line: 21 lines.
std::string Description(int n) {
  char text[64];
  std::snprintf(text, sizeof text, "Description of file %02d", n);
  std::string d = text;
  d.resize(50, '=');
  return d;
}

std::string FileNumber(int n) {
  char name[16];
  std::snprintf(name, sizeof name, "FILE%02d.ZIP", n);
  return FileLine(name, std::to_string(n * 10), "07/01/90", Description(n));
}

std::vector<std::string> DashboardList() {
  std::vector<std::string> lines = {"Utilities"};
  for (int n = 1; n <= 14; ++n) lines.push_back(FileNumber(n));
  lines.push_back("");
  lines.push_back("Games");
  lines.push_back(FileLine("OFF.ZIP", "OFFLINE", "07/01/90", "Gone"));
  lines.push_back(kTotals);
  lines.push_back(FileLine("LATE.ZIP", "5", "07/01/90", "After the totals"));
  lines.push_back("");
  return lines;
}

// Runs the interactive reading with a pause of 19 ticks a line, so that the clock hook runs
// once after every line and takes a picture of the screen; another picture is taken when
// the reading waits for Enter, which the script then presses after one ignored key.
struct InteractiveRun {
  ScreensRig rig;
  std::vector<TextScreen> afterLine;  // afterLine[i]: the screen after line i + 1
  TextScreen closingReport;
  TextScreen before;
  ReadOutcome outcome = ReadOutcome::Read;

  explicit InteractiveRun(const std::vector<std::string>& lines) {
    for (int i = 0; i < kScreenCells; ++i)
      rig.screen.cells[static_cast<std::size_t>(i)] = Cell{static_cast<std::uint8_t>('a' + i % 26), 0x17};
    before = rig.screen;
    rig.settings.readDelayTicks = 19;
    rig.host.SetSecondHook([this] { afterLine.push_back(rig.screen); });
    rig.host.OnEmptyRead([this](ScriptedHost& host) {
      closingReport = rig.screen;
      host.QueueKeys({"x", keys::Enter});
      host.OnEmptyRead(nullptr);
    });
    outcome = rig.Interactive(CrLfFile(lines));
  }
};

TEST(InteractiveReading, DrawsTheDashboardAndShowsASubjectHeader) {
  InteractiveRun run(DashboardList());
  ASSERT_EQ(run.outcome, ReadOutcome::Read);
  ASSERT_EQ(run.afterLine.size(), 21u);
  const TextScreen& s = run.afterLine[0];
  EXPECT_EQ(s.At(3, 10).ch, 201);  // window 1's frame
  EXPECT_EQ(Attr(s, 3, 10), 13);
  EXPECT_EQ(Cells(s, 4, 13, 8), "Subject:");
  EXPECT_EQ(Cells(s, 4, 22, 4), "   1");
  EXPECT_EQ(Attr(s, 4, 25), 15);
  EXPECT_EQ(Cells(s, 4, 31, 5), "Name:");
  EXPECT_EQ(Cells(s, 4, 37, 34), "Utilities" + std::string(25, ' '));
  EXPECT_EQ(Attr(s, 4, 70), 15);
  EXPECT_EQ(Cells(s, 5, 13, 11), " File Size:");
  EXPECT_EQ(Cells(s, 7, 13, 14), "OFFLine Files:");
  EXPECT_EQ(Attr(s, 7, 13), 12);
  EXPECT_EQ(Cells(s, 6, 43, 12), "Total Bytes:");
  EXPECT_EQ(Attr(s, 6, 43), 9);
  EXPECT_EQ(Cells(s, 7, 43, 13), "ONLine Files:");
  EXPECT_EQ(Attr(s, 7, 43), 10);
  EXPECT_EQ(s.At(9, 1).ch, run.before.At(9, 1).ch);  // row 9 is not part of either window
  EXPECT_EQ(Cells(s, 10, 3, 37), "[ Utilities" + std::string(25, ' ') + "]");
  EXPECT_EQ(Attr(s, 10, 3), 12);
  EXPECT_EQ(Attr(s, 10, 5), 15);
  EXPECT_EQ(Cells(s, 25, 1, 20), "Reading line:      1");
  EXPECT_EQ(Attr(s, 25, 1), 112);
  EXPECT_EQ(Attr(s, 25, 20), 116);
  EXPECT_EQ(Cells(s, 25, 70, 10), "% Complete");
  EXPECT_FALSE(s.cursor.visible);
}

TEST(InteractiveReading, ShowsFileValuesAndScrollsTheViewFromTheFourteenthFile) {
  InteractiveRun run(DashboardList());
  ASSERT_EQ(run.afterLine.size(), 21u);
  const TextScreen& first = run.afterLine[1];
  EXPECT_EQ(Cells(first, 11, 2, 12), "FILE01.ZIP  ");
  EXPECT_EQ(Attr(first, 11, 2), 14);
  EXPECT_EQ(Cells(first, 11, 14, 9), "       10");
  EXPECT_EQ(Attr(first, 11, 14), 10);
  EXPECT_EQ(Cells(first, 11, 23, 11), "  07/01/90 ");
  EXPECT_EQ(Attr(first, 11, 23), 15);
  EXPECT_EQ(Cells(first, 5, 26, 10), "        10");
  EXPECT_EQ(Cells(first, 5, 59, 10), "         1");
  EXPECT_EQ(Attr(first, 5, 59), 11);

  const TextScreen& thirteenth = run.afterLine[13];
  EXPECT_EQ(Cells(thirteenth, 23, 34, 46), Description(13).substr(0, 46));
  EXPECT_EQ(Cells(thirteenth, 11, 2, 10), "FILE01.ZIP");

  const TextScreen& fourteenth = run.afterLine[14];
  EXPECT_EQ(Cells(fourteenth, 11, 2, 10), "FILE02.ZIP");
  EXPECT_EQ(Cells(fourteenth, 22, 34, 46), Description(13).substr(0, 46));
  EXPECT_EQ(Cells(fourteenth, 23, 2, 10), "FILE14.ZIP");
  EXPECT_EQ(Cells(fourteenth, 23, 34, 46), Description(14).substr(0, 44) + "  ");
  EXPECT_EQ(Cells(fourteenth, 6, 26, 10), "     1,050");  // the subject's bytes
  EXPECT_EQ(Cells(fourteenth, 7, 59, 10), "        14");

  const TextScreen& blank = run.afterLine[15];
  for (int row = 11; row <= 23; ++row) {
    EXPECT_EQ(Cells(blank, row, 2, 78), std::string(78, ' ')) << row;
    EXPECT_EQ(Attr(blank, row, 40), 14);
  }
}

TEST(InteractiveReading, ShowsOfflineValuesAndFreezesTheViewAfterTheTotalsLine) {
  InteractiveRun run(DashboardList());
  ASSERT_EQ(run.afterLine.size(), 21u);
  const TextScreen& offline = run.afterLine[17];
  EXPECT_EQ(Cells(offline, 5, 28, 8), "OFF-LINE");
  EXPECT_EQ(Attr(offline, 5, 28), 12);
  EXPECT_EQ(Cells(offline, 6, 26, 10), "         0");
  EXPECT_EQ(Attr(offline, 6, 35), 12);
  EXPECT_EQ(Cells(offline, 7, 29, 7), "      1");
  EXPECT_EQ(Cells(offline, 5, 59, 10), "        15");
  EXPECT_EQ(Cells(offline, 11, 2, 7), "OFF.ZIP");

  const TextScreen& totals = run.afterLine[18];
  EXPECT_EQ(Cells(totals, 10, 3, 38), "<<  Totals line from MASTER.LST     >>");
  EXPECT_EQ(Attr(totals, 10, 3), 12);
  EXPECT_EQ(Attr(totals, 10, 7), 11);
  EXPECT_EQ(Cells(totals, 13, 22, 40), kTotals);
  EXPECT_EQ(Attr(totals, 13, 24), 10);

  // The file after the totals line is counted but not shown; the blank line clears nothing.
  for (std::size_t i : {19u, 20u}) {
    for (int row = 11; row <= 23; ++row) EXPECT_EQ(Cells(run.afterLine[i], row, 2, 78), Cells(totals, row, 2, 78));
  }
  EXPECT_EQ(Cells(run.afterLine[19], 7, 59, 10), "        15");
}

TEST(InteractiveReading, ClosingReportWaitsForEnterAndTheWindowsRestoreTheScreen) {
  InteractiveRun run(DashboardList());
  ASSERT_EQ(run.outcome, ReadOutcome::Read);
  const TextScreen& report = run.closingReport;
  const std::string lines = "21 Total lines in input file";
  EXPECT_EQ(Cells(report, 16, 26, 28), lines);
  EXPECT_EQ(Attr(report, 16, 26), 12);
  // 21 lines of 19 ticks: 21.9 seconds.
  EXPECT_EQ(Cells(report, 19, 23, 34), "22 Seconds used to read input file");
  EXPECT_EQ(Attr(report, 19, 23), 11);
  EXPECT_EQ(Cells(report, 25, 1, 30), "Press <Enter> to continue...  ");
  EXPECT_EQ(Attr(report, 25, 30), 112);
  EXPECT_EQ(run.rig.host.WaitedTicks(), 21u * 19u);
  EXPECT_EQ(run.rig.host.PendingKeys(), 0u);

  for (int row = 1; row <= 24; ++row)
    for (int column = 1; column <= kScreenColumns; ++column)
      ASSERT_EQ(run.rig.screen.At(row, column), run.before.At(row, column)) << row << "," << column;
  EXPECT_EQ(Cells(run.rig.screen, 25, 1, 28), "Press <Enter> to continue...");
  EXPECT_EQ(run.rig.tables.totals.fileCount, 16);
  EXPECT_EQ(run.rig.tables.totals.databaseBytes, 35261442);
}

TEST(InteractiveReading, TheGaugeFollowsTheReadingToTheEnd) {
  ScreensRig rig;
  rig.host.SetHasKeyboard(false);
  TextScreen half;  // the screen after line 50 of 100, taken by the clock hook
  rig.settings.readDelayTicks = 19;
  int lines = 0;
  rig.host.SetSecondHook([&] {
    if (++lines == 50) half = rig.screen;
  });
  // 100 lines of 128 bytes each: 12,800 bytes.
  ASSERT_EQ(rig.Interactive(CrLfFile(std::vector<std::string>(100, std::string(126, 'x')))), ReadOutcome::Read);
  EXPECT_EQ(Cells(half, 25, 33, 17), std::string(16, static_cast<char>(178)) + static_cast<char>(176));
  EXPECT_EQ(Cells(half, 25, 67, 3), " 50");
  EXPECT_EQ(Cells(rig.screen, 25, 33, 33), std::string(33, static_cast<char>(178)));
  EXPECT_EQ(Cells(rig.screen, 25, 67, 13), "100% Complete");
}

TEST(InteractiveReading, ALongListNameStopsShortOfTheFrame) {
  ScreensRig rig;
  rig.listFileName = "A_RATHER_LONG_LIST_NAME.LST";
  rig.settings.readDelayTicks = 19;
  rig.host.SetHasKeyboard(false);
  TextScreen picture;  // taken by the clock hook after the line
  rig.host.SetSecondHook([&] { picture = rig.screen; });
  ASSERT_EQ(rig.Interactive(CrLfFile({kTotals})), ReadOutcome::Read);
  EXPECT_EQ(Cells(picture, 10, 3, 38), "<<  Totals line from A_RATHER_LONG_L>>");
}

TEST(InteractiveReading, AReadingOverMidnightShowsItsTrueSeconds) {
  ScreensRig rig;
  rig.host.SetNow({2026, 12, 22, 23, 59, 50});
  rig.settings.readDelayTicks = 19;
  TextScreen report;
  rig.host.OnEmptyRead([&](ScriptedHost& host) {
    report = rig.screen;
    host.QueueKey(keys::Enter);
  });
  ASSERT_EQ(rig.Interactive(CrLfFile(DashboardList())), ReadOutcome::Read);
  EXPECT_EQ(Cells(report, 19, 23, 34), "22 Seconds used to read input file");
}

TEST(InteractiveReading, AnEmptyListShowsItsReportWithoutAGaugeFigure) {
  ScreensRig rig;
  TextScreen report;
  rig.host.OnEmptyRead([&](ScriptedHost& host) {
    report = rig.screen;
    host.QueueKey(keys::Enter);
  });
  ASSERT_EQ(rig.Interactive(""), ReadOutcome::Read);
  EXPECT_EQ(Cells(report, 16, 26, 27), "0 Total lines in input file");
  EXPECT_EQ(Cells(report, 25, 67, 3), "   ");
  EXPECT_EQ(rig.tables.totals.subjectCount, 0);
  for (int row = 1; row <= 24; ++row)
    EXPECT_EQ(RenderRowText(rig.screen, row), RenderRowText(TextScreen{}, row)) << "the windows are closed";
}

TEST(InteractiveReading, WithoutAKeyboardNothingWaits) {
  ScreensRig rig;
  rig.host.SetHasKeyboard(false);
  ASSERT_EQ(rig.Interactive(CrLfFile(DashboardList())), ReadOutcome::Read);
  EXPECT_EQ(rig.host.EmptyReads(), 0u);
  for (int row = 1; row <= 24; ++row)
    EXPECT_EQ(RenderRowText(rig.screen, row), RenderRowText(TextScreen{}, row)) << "the windows are closed";
}

TEST(InteractiveReading, AStopEndsThePassAndClosesTheWindows) {
  ScreensRig rig;
  const TextScreen before = rig.screen;
  rig.settings.readDelayTicks = 19;
  int lines = 0;
  rig.host.SetSecondHook([&] {
    if (++lines == 3) rig.host.RequestStop();
  });
  EXPECT_EQ(rig.Interactive(CrLfFile(DashboardList())), ReadOutcome::Stopped);
  EXPECT_EQ(lines, 3);
  EXPECT_EQ(rig.tables.totals.fileCount, 2);
  EXPECT_EQ(rig.host.EmptyReads(), 0u);
  for (int row = 1; row <= 24; ++row) EXPECT_EQ(RenderRowText(rig.screen, row), RenderRowText(before, row));
}

TEST(InteractiveReading, AMissingListDrawsNothing) {
  ScreensRig rig;
  const TextScreen before = rig.screen;
  EXPECT_EQ(rig.Keep(ReadMasterListInteractive(rig.screen, rig.host, rig.windows, rig.Source(),
                                               ReadSettingsOf(rig.settings))),
            ReadOutcome::OpenFailed);
  EXPECT_EQ(rig.error.Reason(), "No such file or directory");
  EXPECT_EQ(rig.screen.cells, before.cells);
}

// A list to show every kind of change on the view and the dashboard, many times over:
// subjects long and short, with and without a blank line after them, lines of every
// length, off-line files among on-line ones and whole runs of them, before and after the
// totals line.
std::vector<std::string> BusyList() {
  std::vector<std::string> lines = {"Head line", "Files before any subject"};
  std::uint32_t seed = 12345;
  auto next = [&seed](std::uint32_t range) {
    seed = seed * 1103515245 + 12345;
    return (seed >> 16) % range;
  };
  for (int subject = 1; subject <= 12; ++subject) {
    lines.push_back("Subject " + std::to_string(subject));
    const int files = static_cast<int>(next(60));
    for (int f = 0; f < files; ++f) {
      char name[16];
      std::snprintf(name, sizeof name, "F%d_%d.ZIP", subject % 10, f % 1000);
      const std::string description(2 + next(70), static_cast<char>('a' + next(26)));
      const bool offline = next(5) == 0 || (subject == 5 && f > 20);
      lines.push_back(FileLine(name, offline ? "OFFLINE" : std::to_string(next(4000000)), "07/01/90", description));
      if (next(9) == 0) lines.push_back(std::string(14, ' ') + "| a second description line");
    }
    if (subject % 4 != 3) lines.push_back("");
    if (subject == 8) {
      // One long line among short ones after the view was cleared: it scrolls out of sight,
      // but the colours of the cells it covered stay on in the rows scrolled after it.
      lines.push_back("Short and long");
      for (int f = 1; f <= 44; ++f)
        lines.push_back(FileLine("S.ZIP", "1", "07/01/90", f == 14 ? std::string(60, 'L') : "short"));
      lines.push_back("");
    }
    if (subject == 9) lines.push_back(kTotals);
  }
  return lines;
}

// Each screen shown, by the number of Pump calls before it: the last one shown at a count.
std::map<std::uint64_t, TextScreen> ShownScreens(const std::vector<std::string>& lines, std::uint64_t everyNth) {
  ScreensRig rig;
  std::map<std::uint64_t, TextScreen> shown;
  rig.host.ShowEveryNthPump(everyNth);
  rig.host.OnFrame([&] { shown[rig.host.Pumps()] = rig.screen; });
  rig.host.OnEmptyRead([](ScriptedHost& host) {
    host.QueueKey(keys::Enter);
    host.OnEmptyRead(nullptr);
  });
  EXPECT_EQ(rig.Interactive(CrLfFile(lines)), ReadOutcome::Read);
  shown[~std::uint64_t{0}] = rig.screen;  // after the reading
  return shown;
}

// A terminal shows only some of the screens of a reading, and the reading draws what its
// lines put off only then: every screen that is shown must be the one that drawing each
// line at once gives at that point.
TEST(InteractiveReading, ScreensShownNowAndThenAreThoseOfDrawingEveryLine) {
  const std::vector<std::string> lines = BusyList();
  const std::map<std::uint64_t, TextScreen> everyLine = ShownScreens(lines, 1);
  ASSERT_GT(everyLine.size(), lines.size());
  for (std::uint64_t everyNth : {2, 7, 13, 14, 29, 100000}) {
    const std::map<std::uint64_t, TextScreen> some = ShownScreens(lines, everyNth);
    ASSERT_GE(some.size(), 2U);  // at least the closing report and the screen after it
    for (const auto& [pumps, screen] : some) {
      const auto same = everyLine.find(pumps);
      ASSERT_NE(same, everyLine.end()) << pumps;
      ASSERT_EQ(RenderScreenText(screen), RenderScreenText(same->second)) << "every " << everyNth << ", pump " << pumps;
      ASSERT_TRUE(screen.cells == same->second.cells) << "every " << everyNth << ", pump " << pumps;
    }
  }
}

}  // namespace
}  // namespace catalox
