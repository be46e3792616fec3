/*
 * Checks that opening a window saves the cells beneath it and that closing puts them back exactly.
 * The usual pattern is to copy a patterned screen, open windows by number on the copy, draw on it,
 * close in reverse order and compare whole cell arrays. The screen belongs to the caller and is
 * passed to each call, while the WindowStack keeps the saved cells between Open and Close.
 */
#include "ui/window_stack.h"

#include <gtest/gtest.h>

#include "support/patterned_screen.h"
#include "model/screen_text.h"

namespace catalox {
namespace {

using testing::Patterned;

TEST(WindowStack, OpenClearsAndFramesAndCloseRestoresExactly) {
  const TextScreen before = Patterned();
  TextScreen s = before;
  WindowStack windows;
  // The rectangle is top row, left column, bottom row, right column, 1-based and inclusive, so
  // this window covers rows 3 to 7 and columns 10 to 40.
  windows.Open(s, 1, {3, 10, 7, 40}, 14);
  for (int row = 1; row <= kScreenRows; ++row)
    for (int col = 1; col <= kScreenColumns; ++col) {
      const bool inside = row >= 3 && row <= 7 && col >= 10 && col <= 40;
      if (inside) {
        ASSERT_EQ(s.At(row, col).attr, 14) << row << "," << col;
      } else {
        ASSERT_EQ(s.At(row, col), before.At(row, col)) << row << "," << col;
      }
    }
  std::string top = "╔";
  // Columns 10 to 40 are 31 cells; less the two corners, that leaves 29 bars.
  for (int i = 0; i < 29; ++i) top += "═";
  top += "╗";
  // Offset 9 is a byte offset, so it reaches column 10 only while the nine pattern cells before it
  // each render as one byte.
  EXPECT_EQ(RenderRowText(s, 3).substr(9, top.size()), top);
  EXPECT_EQ(s.At(4, 10).ch, 186);
  EXPECT_EQ(s.At(4, 40).ch, 186);
  EXPECT_EQ(s.At(7, 10).ch, 200);
  EXPECT_EQ(s.At(7, 40).ch, 188);
  for (int row = 4; row <= 6; ++row)
    for (int col = 11; col <= 39; ++col) ASSERT_EQ(s.At(row, col).ch, ' ');

  PrintAt(s, " Title ", 3, 12, 15);  // the caller's contents go with the window
  windows.Close(s, 1);
  EXPECT_EQ(s.cells, before.cells);
}

TEST(WindowStack, OverlappingWindowsCloseInReverseOrder) {
  const TextScreen before = Patterned();
  TextScreen s = before;
  WindowStack windows;
  windows.Open(s, 1, {5, 23, 7, 57}, 13);
  PrintAt(s, " File Selection: ", 6, 25, 14);
  const TextScreen withFirst = s;
  // Covers part of window 1, including some of its printed text, so Open must save the screen as
  // it stands now.
  windows.Open(s, 2, {6, 20, 15, 50}, 14);
  windows.Close(s, 2);
  EXPECT_EQ(s.cells, withFirst.cells);
  windows.Close(s, 1);
  EXPECT_EQ(s.cells, before.cells);
}

TEST(WindowStack, ColourZeroClearsToBlackWithoutAFrame) {
  TextScreen s = Patterned();
  WindowStack windows;
  windows.Open(s, 1, {10, 10, 12, 20}, 0);
  for (int row = 10; row <= 12; ++row)
    for (int col = 10; col <= 20; ++col) ASSERT_EQ(s.At(row, col), (Cell{' ', 0}));
}

TEST(WindowStack, AScopedWindowClosesAtTheEndOfItsScope) {
  const TextScreen before = Patterned();
  TextScreen s = before;
  WindowStack windows;
  {
    const ScopedWindow outer(windows, s, 1, {2, 2, 10, 30}, 14);
    const TextScreen withFirst = s;
    {
      // Extends past the outer window's right edge at column 30. Its destructor runs first, which
      // gives the reverse closing order.
      const ScopedWindow inner(windows, s, 2, {5, 5, 8, 60}, 79);
      PrintAt(s, "message", 6, 7, 79);
    }
    EXPECT_EQ(s.cells, withFirst.cells);
  }
  EXPECT_EQ(s.cells, before.cells);
}

TEST(WindowStack, CallerErrorsChangeNothingAndLaterWindowsStillWork) {
  const TextScreen before = Patterned();
  TextScreen s = before;
  WindowStack windows;
  windows.Close(s, 3);  // never opened
  windows.Open(s, 11, {2, 2, 5, 5}, 14);
  windows.Open(s, -1, {2, 2, 5, 5}, 14);
  windows.Open(s, 0, {2, 2, 5, 5}, 14);
  windows.Close(s, 11);
  windows.Close(s, -1);
  EXPECT_EQ(s.cells, before.cells);

  // Eleven windows at once: the eleventh is ignored, the ten close back to the start.
  for (int w = 1; w <= kWindowCount; ++w) windows.Open(s, w, {w, w, w + 4, w + 20}, 14);
  const TextScreen withTen = s;
  // Number 10 is still open, so this call must also leave its saved cells alone, or the closing
  // loop would not get back to the start.
  windows.Open(s, 10, {11, 11, 15, 31}, 14);
  EXPECT_EQ(s.cells, withTen.cells) << "the eleventh window is not drawn";
  for (int w = 10; w >= 1; --w) windows.Close(s, w);
  EXPECT_EQ(s.cells, before.cells);

  // Windows partly or wholly off the screen.
  windows.Open(s, 1, {20, 70, 30, 90}, 14);
  // Rows and columns start at 1, so this rectangle misses the screen entirely.
  windows.Open(s, 2, {-3, -3, 0, 0}, 14);
  windows.Open(s, 3, {40, 1, 50, 80}, 14);
  windows.Close(s, 3);
  windows.Close(s, 2);
  windows.Close(s, 1);
  EXPECT_EQ(s.cells, before.cells);

  // Afterwards an ordinary window works as it should.
  windows.Open(s, 1, {3, 10, 7, 40}, 14);
  EXPECT_EQ(s.At(3, 10), (Cell{201, 14}));
  windows.Close(s, 1);
  EXPECT_EQ(s.cells, before.cells);
}

}  // namespace
}  // namespace catalox
