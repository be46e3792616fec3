/*
 * Exercises the primitives that print, clear, paint, frame, scroll, save and restore cells on a
 * grid of 25 rows by 80 columns, both counted from 1. Rectangles are given as top, left, bottom,
 * right with both ends included. Several tests work on a copy of a patterned screen and compare it
 * with the original, so that a stray write shows wherever it lands. PrintColumn starts at the
 * cursor, so MoveCursor has to come before it; the other primitives take their place as an
 * argument.
 */
#include "model/text_screen.h"

#include <gtest/gtest.h>

#include "support/patterned_screen.h"
#include "support/screen_cells.h"
#include "model/screen_text.h"

namespace catalox {
namespace {

using testing::Cells;
using testing::Patterned;

// Every cell outside the rectangle is as it was.
void ExpectUnchangedOutside(const TextScreen& before, const TextScreen& after, Rect r) {
  for (int row = 1; row <= kScreenRows; ++row)
    for (int col = 1; col <= kScreenColumns; ++col) {
      const bool inside = row >= r.top && row <= r.bottom && col >= r.left && col <= r.right;
      if (!inside) {
        // A fatal failure returns from this helper alone; the calling test goes on.
        ASSERT_EQ(before.At(row, col), after.At(row, col)) << row << "," << col;
      }
    }
}

TEST(TextScreen, PrintAtRunsOnToTheNextRowAndClipsAtTheEnd) {
  TextScreen s;
  // Two of the four characters fit in columns 79 and 80; the other two go on at the start of row
  // 2.
  PrintAt(s, "ABCD", 1, 79, 14);
  EXPECT_EQ(s.At(1, 79).ch, 'A');
  EXPECT_EQ(s.At(1, 80).ch, 'B');
  EXPECT_EQ(s.At(2, 1).ch, 'C');
  EXPECT_EQ(s.At(2, 2).attr, 14);
  PrintAt(s, "XYZ", 25, 79, 7);  // the last cell is the end of the grid
  EXPECT_EQ(RenderRowText(s, 25), std::string(78, ' ') + "XY");
}

TEST(TextScreen, PrintAtOffTheGridWritesNothingAndEmptyTextNothing) {
  const TextScreen before = Patterned();
  TextScreen s = before;
  PrintAt(s, "HIDDEN", 26, 1, 14);
  PrintAt(s, "HIDDEN", 0, 1, 14);
  PrintAt(s, "HIDDEN", -40, 5, 14);
  // Even a text longer than two rows must not wrap round onto the grid when it starts below it.
  PrintAt(s, std::string(200, 'x'), 30, 1, 14);
  PrintAt(s, "", 5, 5, 14);
  EXPECT_EQ(s.cells, before.cells);
  PrintAt(s, "ab", 0, 80, 14);  // starts just before the grid: only "b" lands, at (1, 1)
  EXPECT_EQ(s.At(1, 1), (Cell{'b', 14}));
  ExpectUnchangedOutside(before, s, {1, 1, 1, 1});
}

TEST(TextScreen, ColourTwoFiftyFiveKeepsAttributesAndOnlyTheLowByteCounts) {
  TextScreen s;
  PaintRegion(s, {5, 1, 5, 10}, 112);  // a highlight bar
  PrintAt(s, "Hi", 5, 3, keepAttribute);
  EXPECT_EQ(s.At(5, 3), (Cell{'H', 112}));
  EXPECT_EQ(s.At(5, 4), (Cell{'i', 112}));
  // The low byte of -1 is 255, the value of keepAttribute.
  PrintAt(s, "x", 5, 5, -1);  // -1 is keepAttribute too
  EXPECT_EQ(s.At(5, 5), (Cell{'x', 112}));
  // 0x10E keeps 0x0E, which is 14.
  PrintAt(s, "y", 5, 6, 0x10E);  // high byte ignored
  EXPECT_EQ(s.At(5, 6), (Cell{'y', 14}));
  ClearRegion(s, {5, 1, 5, 10}, keepAttribute);
  EXPECT_EQ(s.At(5, 3), (Cell{' ', 112}));
  // Painting changes attributes and nothing else, so with keepAttribute it has no effect.
  PaintRegion(s, {5, 1, 5, 10}, keepAttribute);
  EXPECT_EQ(s.At(5, 3).attr, 112);
}

TEST(TextScreen, NoPrimitiveMovesTheCursor) {
  TextScreen s;
  // A place away from the corner, so that a primitive which homes the cursor would be noticed as
  // well as one that advances it.
  MoveCursor(s, 7, 12);
  PrintAt(s, "one", 7, 12, 9);
  ClearRegion(s, {1, 1, 3, 3}, 7);
  DrawBox(s, {10, 10, 14, 20}, 1, 7);
  ScrollRegionUp(s, {10, 10, 14, 20}, 1);
  CellBuffer saved;
  SaveRegion(s, {10, 10, 14, 20}, saved);
  RestoreRegion(s, {10, 10, 14, 20}, saved);
  PrintColumn(s, {"abc"}, 0, 1, 1, 3, 7);
  EXPECT_EQ(CursorRow(s), 7);
  EXPECT_EQ(CursorColumn(s), 12);
}

TEST(TextScreen, PrintColumnShowsTheRequestedSliceOfEachString) {
  TextScreen s;
  ClearRegion(s, {1, 1, 25, 80}, 7);
  // The marks fill columns 8 to 17, wider than the slice at 10 to 14, and show on both sides where
  // the printing stops.
  PrintAt(s, std::string(10, '#'), 3, 8, 7);
  PrintAt(s, std::string(10, '#'), 4, 8, 7);
  PrintAt(s, std::string(10, '#'), 5, 8, 7);
  PaintRegion(s, {4, 10, 4, 14}, 112);  // the menu's highlight bar on the second row
  const std::vector<std::string> items = {"skipped", "AB", "ABCDEFGHI", "", "not shown"};
  MoveCursor(s, 3, 10);
  // The numbers are the first item, counted from 0, then the rows, the first character, counted
  // from 1, and the width. Here "AB" goes to row 3 with nothing left from character 3 on,
  // "ABCDEFGHI" gives CDEFG, and the empty string gives blanks.
  PrintColumn(s, items, 1, 3, 3, 5, keepAttribute);
  EXPECT_EQ(Cells(s, 3, 8, 10), "##     ###");  // 2 characters: 5 blanks
  EXPECT_EQ(Cells(s, 4, 8, 10), "##CDEFG###");  // characters 3..7, nothing after them
  EXPECT_EQ(Cells(s, 5, 8, 10), "##     ###");  // empty string: 5 blanks
  EXPECT_EQ(s.At(4, 10).attr, 112);            // the bar survives the redraw
  EXPECT_EQ(s.At(3, 10).attr, 7);
  // Three rows were asked for, so the fifth item is not reached.
  EXPECT_EQ(s.At(6, 10).ch, ' ');
  // One row from item 2, again from character 3: C lands in column 10, so column 12 holds E.
  PrintColumn(s, items, 2, 1, 3, 5, 14);
  EXPECT_EQ(s.At(3, 12), (Cell{'E', 14}));
}

TEST(TextScreen, DrawBoxStylesFrameTheBorderOnly) {
  struct Case {
    int style;
    std::vector<std::string> rows;  // rows 2..5, columns 2..6, as UTF-8
  };
  // Styles 1 to 4 mix single and double lines for the horizontal and vertical sides. 65 is no such
  // style and serves as the character code for the whole border, 'A'.
  const std::vector<Case> cases = {
      {1, {"┌───┐", "│xxx│", "│xxx│", "└───┘"}},
      {2, {"╔═══╗", "║xxx║", "║xxx║", "╚═══╝"}},
      {3, {"╒═══╕", "│xxx│", "│xxx│", "╘═══╛"}},
      {4, {"╓───╖", "║xxx║", "║xxx║", "╙───╜"}},
      {65, {"AAAAA", "AxxxA", "AxxxA", "AAAAA"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    TextScreen s;
    ClearRegion(s, {1, 1, 25, 80}, 7);
    PrintAt(s, "xxx", 3, 3, 7);
    PrintAt(s, "xxx", 4, 3, 7);
    DrawBox(s, {2, 2, 5, 6}, c.style, 79);
    // The box starts in column 2, so each row has one blank before it.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(RenderRowText(s, 2 + i), " " + c.rows[i]);
    EXPECT_EQ(s.At(2, 2).attr, 79);
    EXPECT_EQ(s.At(4, 6).attr, 79);
    EXPECT_EQ(s.At(3, 3).attr, 7);  // interior untouched
    EXPECT_EQ(RenderRowText(s, 6), "");
  }
}

TEST(TextScreen, DrawBoxTooSmallForAnInteriorDrawsNothing) {
  const TextScreen before = Patterned();
  TextScreen s = before;
  // Two rows high, then two columns wide: the borders would touch with nothing between them.
  DrawBox(s, {2, 2, 3, 10}, 2, 7);
  DrawBox(s, {2, 2, 10, 3}, 2, 7);
  EXPECT_EQ(s.cells, before.cells);
}

TEST(TextScreen, SaveRegionKeepsOneWordPerCellOfTheRectangle) {
  struct Case {
    Rect rect;
    std::size_t words;
  };
  // Rows times columns: 3 to 7 by 10 to 40 is 5 x 31 = 155. A bottom above the top gives an empty
  // rectangle and no words.
  const std::vector<Case> cases = {
      {{3, 10, 7, 40}, 155}, {{1, 1, 25, 80}, 2000}, {{5, 5, 5, 5}, 1}, {{5, 5, 4, 5}, 0}};
  const TextScreen s = Patterned();
  for (const Case& c : cases) {
    // The buffer starts with three words, so the sizes 1 and 0 show that saving replaces the old
    // contents instead of adding to them.
    CellBuffer buffer{1, 2, 3};
    SaveRegion(s, c.rect, buffer);
    EXPECT_EQ(buffer.size(), c.words) << c.rect.top << "," << c.rect.left;
  }
}

TEST(TextScreen, ScrollRegionUpMovesTheRowsAndBlanksTheBottomInItsOldColours) {
  const TextScreen before = Patterned();
  TextScreen s = before;
  ScrollRegionUp(s, {11, 2, 23, 79}, 1);
  for (int row = 11; row <= 22; ++row)
    for (int col = 2; col <= 79; ++col) ASSERT_EQ(s.At(row, col), before.At(row + 1, col));
  // The row that is blanked keeps its own attributes although its characters and colours were also
  // copied one row up.
  for (int col = 2; col <= 79; ++col)
    ASSERT_EQ(s.At(23, col), (Cell{' ', before.At(23, col).attr}));
  ExpectUnchangedOutside(before, s, {11, 2, 23, 79});

  TextScreen three = before;
  // Row 11 takes over row 14, and rows 21 to 23 are left to blank; 21 is the first of them.
  ScrollRegionUp(three, {11, 2, 23, 79}, 3);
  EXPECT_EQ(three.At(11, 5), before.At(14, 5));
  EXPECT_EQ(three.At(21, 5).ch, ' ');

  TextScreen none = before;
  ScrollRegionUp(none, {11, 2, 23, 79}, 0);
  EXPECT_EQ(none.cells, before.cells);

  TextScreen all = before;
  // The region has 13 rows, so nothing is left to move and each row is blanked in its own colours.
  ScrollRegionUp(all, {11, 2, 23, 79}, 13);
  for (int row = 11; row <= 23; ++row)
    EXPECT_EQ(all.At(row, 40), (Cell{' ', before.At(row, 40).attr}));
}

TEST(TextScreen, SaveAndRestoreRoundTrip) {
  const TextScreen before = Patterned();
  TextScreen s = before;
  const Rect r{3, 10, 7, 40};
  CellBuffer buffer;
  SaveRegion(s, r, buffer);
  ASSERT_EQ(buffer.size(), 155u);
  const Cell first = before.At(3, 10);
  EXPECT_EQ(buffer[0], first.ch | (first.attr << 8));   // character low, attribute high
  const Cell nextRow = before.At(4, 10);
  // A row of the rectangle has 31 cells, columns 10 to 40, so word 31 is the first of the second
  // row.
  EXPECT_EQ(buffer[31], nextRow.ch | (nextRow.attr << 8));  // row by row
  // Wipes characters and attributes, so the equality below can come from the restore alone.
  ClearRegion(s, r, 0);
  RestoreRegion(s, r, buffer);
  EXPECT_EQ(s.cells, before.cells);

  // A buffer restores into another place of its size.
  RestoreRegion(s, {13, 30, 17, 60}, buffer);
  EXPECT_EQ(s.At(13, 30), first);
  // The last cell of the target matches the last cell saved, so the row length was kept in the new
  // place.
  EXPECT_EQ(s.At(17, 60), before.At(7, 40));
  ExpectUnchangedOutside(before, s, {13, 30, 17, 60});
}

TEST(TextScreen, RectanglesOffTheGridAreClipped) {
  const TextScreen before = Patterned();

  TextScreen s = before;
  ClearRegion(s, {-5, -5, 100, 100}, 30);
  for (const Cell& cell : s.cells) ASSERT_EQ(cell, (Cell{' ', 30}));

  s = before;
  // Each of these rectangles lies wholly below or to the right of the grid and must not be pulled
  // back onto its edge.
  ClearRegion(s, {30, 1, 40, 80}, 30);
  PaintRegion(s, {1, 90, 25, 99}, 30);
  ScrollRegionUp(s, {26, 1, 30, 80}, 1);
  EXPECT_EQ(s.cells, before.cells);

  s = before;
  // The right and bottom sides fall outside and are not moved in to the edge: what remains is the
  // corner, the top line up to column 80 and the left line down to row 25.
  DrawBox(s, {20, 70, 30, 90}, 1, 14);  // only its top-left part is on the grid
  TextScreen expected = before;
  expected.At(20, 70) = {218, 14};
  for (int col = 71; col <= 80; ++col) expected.At(20, col) = {196, 14};
  for (int row = 21; row <= 25; ++row) expected.At(row, 70) = {179, 14};
  EXPECT_EQ(s.cells, expected.cells);

  // A saved rectangle that hangs over the corner brings back exactly its on-screen cells.
  s = before;
  CellBuffer corner;
  SaveRegion(s, {24, 79, 26, 81}, corner);
  // All 3 x 3 cells have a word, though four are on the grid. That keeps the words in step with
  // the rectangle when it is restored.
  EXPECT_EQ(corner.size(), 9u);
  ClearRegion(s, {1, 1, 25, 80}, 7);
  RestoreRegion(s, {24, 79, 26, 81}, corner);
  expected = TextScreen{};
  ClearRegion(expected, {1, 1, 25, 80}, 7);
  for (int row = 24; row <= 25; ++row)
    for (int col = 79; col <= 80; ++col) expected.At(row, col) = before.At(row, col);
  EXPECT_EQ(s.cells, expected.cells);
}

TEST(TextScreen, ClearScreenBlanksEveryCellAndHomesTheCursor) {
  TextScreen s = Patterned();
  MoveCursor(s, 9, 9);
  ClearScreen(s);
  for (const Cell& cell : s.cells) ASSERT_EQ(cell, (Cell{' ', 7}));
  EXPECT_EQ(CursorRow(s), 1);
  EXPECT_EQ(CursorColumn(s), 1);
}

}  // namespace
}  // namespace catalox
