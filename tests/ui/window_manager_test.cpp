/*
 * Checks that windows laid over the screen give back what was under them. Opening saves the
 * covered cells, clears the area and, unless the colour is 0, draws a frame; closing writes the
 * saved cells back. The tests copy the screen before a step, compare the cells after it and follow
 * the level, which rises and falls with the open windows. Overlapping windows are closed from the
 * top down, because the cells saved for an upper one include parts of those below.
 */
#include "ui/window_manager.h"

#include <gtest/gtest.h>

#include "support/patterned_screen.h"
#include "model/screen_text.h"

namespace catalox {
namespace {

// Passed where no other place is meant; Close and Restore then work on the window's own rectangle.
constexpr Rect kNone{0, 0, 0, 0};

using testing::Patterned;

TEST(WindowManager, OpenClearsAndFramesAndCloseRestoresExactly) {
  const TextScreen before = Patterned();
  TextScreen s = before;
  WindowManager windows;
  OpenWindow(windows, s, 1, {3, 10, 7, 40}, 14);
  EXPECT_EQ(windows.level, 1);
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
  for (int i = 0; i < 29; ++i) top += "═";
  top += "╗";
  // Offset 9 is column 10 as long as the nine cells before it render as one byte each. top.size()
  // counts bytes, three for each of the 31 frame characters, so the whole top edge is compared.
  EXPECT_EQ(RenderRowText(s, 3).substr(9, top.size()), top);
  EXPECT_EQ(s.At(4, 10).ch, 186);
  EXPECT_EQ(s.At(4, 40).ch, 186);
  EXPECT_EQ(s.At(7, 10).ch, 200);
  EXPECT_EQ(s.At(7, 40).ch, 188);
  for (int row = 4; row <= 6; ++row)
    for (int col = 11; col <= 39; ++col) ASSERT_EQ(s.At(row, col).ch, ' ');

  PrintAt(s, " Title ", 3, 12, 15);  // the caller's contents go with the window
  WINDOMGR(windows, s, 1, WindowAction::Close, kNone, 0);
  EXPECT_EQ(s.cells, before.cells);
  EXPECT_EQ(windows.level, 0);
}

TEST(WindowManager, OverlappingWindowsCloseInReverseOrder) {
  const TextScreen before = Patterned();
  TextScreen s = before;
  WindowManager windows;
  OpenWindow(windows, s, 1, {5, 23, 7, 57}, 13);
  // This text lies where the second window will cover it, so it would be missing after the close
  // if that window saved too little.
  PrintAt(s, " File Selection: ", 6, 25, 14);
  const TextScreen withFirst = s;
  OpenWindow(windows, s, 2, {6, 20, 15, 50}, 14);
  EXPECT_EQ(windows.level, 2);
  CloseWindow(windows, s, 2);
  EXPECT_EQ(s.cells, withFirst.cells);
  CloseWindow(windows, s, 1);
  EXPECT_EQ(s.cells, before.cells);
  EXPECT_EQ(windows.level, 0);
}

TEST(WindowManager, ColourZeroClearsToBlackWithoutAFrame) {
  TextScreen s = Patterned();
  WindowManager windows;
  OpenWindow(windows, s, 1, {10, 10, 12, 20}, 0);
  for (int row = 10; row <= 12; ++row)
    for (int col = 10; col <= 20; ++col) ASSERT_EQ(s.At(row, col), (Cell{' ', 0}));
}

TEST(WindowManager, WindowZeroMeansTheTopWindowAndRestoreKeepsItOpen) {
  const TextScreen before = Patterned();
  TextScreen s = before;
  WindowManager windows;
  OpenWindow(windows, s, 1, {2, 2, 10, 30}, 14);
  const TextScreen withFirst = s;
  OpenWindow(windows, s, 2, {5, 5, 8, 60}, 79);
  PrintAt(s, "message", 6, 7, 79);

  // Restoring without closing shows what was under window 2; it stays open.
  WINDOMGR(windows, s, 2, WindowAction::Restore, kNone, 0);
  EXPECT_EQ(s.cells, withFirst.cells);
  EXPECT_EQ(windows.level, 2);
  // The same cells restored at another place of the same size.
  WINDOMGR(windows, s, 2, WindowAction::Restore, {15, 5, 18, 60}, 0);
  EXPECT_EQ(s.At(15, 5), withFirst.At(5, 5));
  EXPECT_EQ(s.At(18, 60), withFirst.At(8, 60));

  // Removes the copy on rows 15 to 18, which lies outside both windows and would survive closing
  // them.
  s = withFirst;
  WINDOMGR(windows, s, 0, WindowAction::Close, kNone, 0);  // closes window 2
  EXPECT_EQ(s.cells, withFirst.cells);
  EXPECT_EQ(windows.level, 1);
  WINDOMGR(windows, s, 0, WindowAction::Close, kNone, 0);  // closes window 1
  EXPECT_EQ(s.cells, before.cells);
  EXPECT_EQ(windows.level, 0);
  WINDOMGR(windows, s, 0, WindowAction::Close, kNone, 0);  // nothing open: nothing happens
  EXPECT_EQ(s.cells, before.cells);
  EXPECT_EQ(windows.level, 0);
}

TEST(WindowManager, CallerErrorsChangeNothingAndLaterWindowsStillWork) {
  const TextScreen before = Patterned();
  TextScreen s = before;
  WindowManager windows;
  CloseWindow(windows, s, 3);  // never opened
  WINDOMGR(windows, s, 11, WindowAction::Open, {2, 2, 5, 5}, 14);
  WINDOMGR(windows, s, -1, WindowAction::Open, {2, 2, 5, 5}, 14);
  CloseWindow(windows, s, 11);
  CloseWindow(windows, s, -1);
  EXPECT_EQ(s.cells, before.cells);
  EXPECT_EQ(windows.level, 0);

  // Eleven windows at once: the eleventh is ignored, the ten close back to the start.
  for (int w = 1; w <= 11; ++w) OpenWindow(windows, s, w <= 10 ? w : 0, {w, w, w + 4, w + 20}, 14);
  EXPECT_LE(windows.level, kWindowCount);
  for (int w = 10; w >= 1; --w) CloseWindow(windows, s, w);
  EXPECT_EQ(s.cells, before.cells);
  EXPECT_EQ(windows.level, 0);

  // Windows partly or wholly off the screen.
  OpenWindow(windows, s, 1, {20, 70, 30, 90}, 14);
  OpenWindow(windows, s, 2, {-3, -3, 0, 0}, 14);
  OpenWindow(windows, s, 3, {40, 1, 50, 80}, 14);
  WINDOMGR(windows, s, 3, WindowAction::Restore, {1, 1, 2, 2}, 0);  // wrong size: ignored
  CloseWindow(windows, s, 3);
  CloseWindow(windows, s, 2);
  CloseWindow(windows, s, 1);
  EXPECT_EQ(s.cells, before.cells);

  // Afterwards an ordinary window works as it should.
  OpenWindow(windows, s, 1, {3, 10, 7, 40}, 14);
  EXPECT_EQ(s.At(3, 10), (Cell{201, 14}));
  CloseWindow(windows, s, 1);
  EXPECT_EQ(s.cells, before.cells);
  EXPECT_EQ(windows.level, 0);
}

}  // namespace
}  // namespace catalox
