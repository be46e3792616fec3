#include "ui/progress.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/screen_cells.h"

namespace catalox {
namespace {

using testing::Cells;

int DarkCells(const TextScreen& s) {
  int n = 0;
  for (int c = 33; c <= 65; ++c) n += s.At(25, c).ch == 178 ? 1 : 0;
  return n;
}

TEST(PercentGauge, DrawsTheEmptyGauge) {
  TextScreen s;
  DrawPercentGauge(s, 33);
  EXPECT_EQ(Cells(s, 25, 33, 33), std::string(33, static_cast<char>(176)));
  EXPECT_EQ(s.At(25, 65).attr, 112);
  EXPECT_EQ(s.At(25, 66).ch, ' ');
  EXPECT_EQ(Cells(s, 25, 70, 10), "% Complete");
  EXPECT_EQ(s.At(25, 79).attr, 112);
}

TEST(PercentGauge, AFileOf12800BytesReadToItsEndFillsAllCells) {
  TextScreen s;
  DrawPercentGauge(s, 33);
  ShowPercentComplete(s, 33, 12800, 12800);
  EXPECT_EQ(DarkCells(s), 33);
  EXPECT_EQ(Cells(s, 25, 67, 3), "100");
  EXPECT_EQ(s.At(25, 67).attr, 116);
  EXPECT_EQ(s.At(25, 33).attr, 116);
}

TEST(PercentGauge, CountsWhole128ByteUnitsAndStopsDrawingPast100) {
  TextScreen s;
  DrawPercentGauge(s, 33);
  ShowPercentComplete(s, 33, 100, 1000);  // 1 unit: 12.8 -> 13
  EXPECT_EQ(Cells(s, 25, 67, 3), " 13");
  EXPECT_EQ(DarkCells(s), 4);
  EXPECT_EQ(s.At(25, 37).ch, 176);
  ShowPercentComplete(s, 33, 800, 1000);  // 7 units: 89.6 -> 90
  EXPECT_EQ(Cells(s, 25, 67, 3), " 90");
  EXPECT_EQ(DarkCells(s), 30);
  ShowPercentComplete(s, 33, 897, 1000);  // 8 units: 102, not drawn
  ShowPercentComplete(s, 33, 1000, 1000);
  EXPECT_EQ(Cells(s, 25, 67, 3), " 90");
  EXPECT_EQ(DarkCells(s), 30);
}

TEST(PercentGauge, SmallPercentagesShowTheNumberOnlyAndAnEmptyFileNothing) {
  TextScreen s;
  DrawPercentGauge(s, 33);
  ShowPercentComplete(s, 33, 0, 12800);  // the start counts as one unit: 1 percent
  EXPECT_EQ(Cells(s, 25, 67, 3), "  1");
  EXPECT_EQ(DarkCells(s), 0);
  ShowPercentComplete(s, 33, 129, 12800);  // 2 units
  EXPECT_EQ(Cells(s, 25, 67, 3), "  2");
  EXPECT_EQ(DarkCells(s), 0);

  TextScreen empty;
  const TextScreen before = empty;
  ShowPercentComplete(empty, 33, 0, 0);
  EXPECT_EQ(empty.cells, before.cells);
}

// Between a byte count and the next change that NextPercentChange gives, every count has
// the same percentage; at the change it differs.
TEST(PercentGauge, NextPercentChangeIsWhereThePercentageFirstChanges) {
  for (std::uint64_t length : {1ULL, 127ULL, 128ULL, 129ULL, 1000ULL, 12800ULL, 99999ULL, 1234567ULL}) {
    const std::uint64_t last = length + 3000;  // past the end, as a file that grew
    std::uint64_t changes = 0;
    for (std::uint64_t at = 0; at <= last;) {
      const std::uint64_t next = NextPercentChange(at, length);
      ASSERT_GT(next, at) << length;
      const std::int64_t percent = PercentComplete(at, length);
      for (std::uint64_t c = at + 1; c < next && c <= last; ++c)
        ASSERT_EQ(PercentComplete(c, length), percent) << length << " at " << c;
      if (next <= last) {
        ASSERT_NE(PercentComplete(next, length), percent) << length << " at " << next;
        ++changes;
      }
      at = next;
    }
    EXPECT_GT(changes, 0U) << length;
  }
  EXPECT_EQ(NextPercentChange(0, 0), kNoPercentChange);
}

// The turns that draw, and what, over two rounds of 61 turns from a fresh spinner.
TEST(Spinner, DrawsOnlyOnTheFourTurnsOfARoundThatHaveACharacter) {
  Spinner spinner;
  std::vector<std::pair<int, int>> drawn;  // the turn and its character
  for (int turn = 1; turn <= 122; ++turn) {
    TextScreen s;
    spinner.Turn(s, 25, 12, 116);
    if (s.cells == TextScreen{}.cells) continue;
    drawn.emplace_back(turn, s.At(25, 12).ch);
    EXPECT_EQ(s.At(25, 12).attr, 116) << turn;
  }
  EXPECT_EQ(drawn, (std::vector<std::pair<int, int>>{
                       {15, '|'}, {30, '/'}, {45, 196}, {60, '\\'}, {76, '|'}, {91, '/'}, {106, 196}, {121, '\\'}}));
}

// A pass that restarts the spinner counts its round from the start; one that does not goes
// on from where the pass before left it.
TEST(Spinner, ThePhaseRunsOnUntilAPassRestartsIt) {
  for (const bool restart : {false, true}) {
    Spinner spinner;
    TextScreen s;
    for (int turn = 0; turn < 10; ++turn) spinner.Turn(s, 10, 45, 7);
    if (restart) spinner.Restart();
    int firstDrawn = 0;
    for (int turn = 1; firstDrawn == 0 && turn <= 61; ++turn) {
      spinner.Turn(s, 10, 45, 7);
      if (s.At(10, 45).ch != ' ') firstDrawn = turn;
    }
    EXPECT_EQ(firstDrawn, restart ? 15 : 5) << restart;
  }
}

// Many turns at once leave the cell and the phase as turning that many times one by one.
TEST(Spinner, ManyTurnsAtOnceAreThatManySingleTurns) {
  for (const std::uint64_t turns : {0, 1, 14, 15, 60, 61, 62, 76, 200, 1000, 4097}) {
    for (const int before : {0, 7, 44}) {
      Spinner one;
      Spinner many;
      TextScreen oneScreen;
      TextScreen manyScreen;
      for (int n = 0; n < before; ++n) {
        one.Turn(oneScreen, 10, 45, 7);
        many.Turn(manyScreen, 10, 45, 7);
      }
      for (std::uint64_t n = 0; n < turns; ++n) one.Turn(oneScreen, 10, 45, 7);
      many.Turns(manyScreen, 10, 45, 7, turns);
      EXPECT_TRUE(oneScreen.cells == manyScreen.cells) << turns << " after " << before;
      // The phases agree when the next round draws alike.
      for (int n = 0; n < 61; ++n) {
        one.Turn(oneScreen, 10, 45, 7);
        many.Turn(manyScreen, 10, 45, 7);
        ASSERT_TRUE(oneScreen.cells == manyScreen.cells) << turns << " after " << before << ", turn " << n;
      }
    }
  }
}

}  // namespace
}  // namespace catalox
