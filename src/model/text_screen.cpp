/*
 * Draws on the screen model by changing its cells in place. Text and fills go through PutCell,
 * which drops indices outside the grid and honours keepAttribute; painting, restoring and
 * scrolling write cells directly after their own clipping. Coordinates become linear indices, row
 * after row, which lets printed text run on to the next row but means that rectangle code must
 * check columns before it computes an index. SaveRegion and RestoreRegion work as a pair and need
 * the same rectangle. PrintColumn takes its position from the cursor, so MoveCursor comes before
 * it.
 */
#include "model/text_screen.h"

#include <algorithm>

namespace catalox {
namespace {

// Writes one cell by linear index; indices outside the grid are dropped.
void PutCell(TextScreen& screen, int index, std::uint8_t ch, int colour) {
  if (index < 0 || index >= kScreenCells) return;
  Cell& cell = screen.cells[index];
  cell.ch = ch;
  // Only the low byte of a colour counts, so -1 keeps the attribute just as 255 does.
  if ((colour & 0xFF) != keepAttribute) cell.attr = static_cast<std::uint8_t>(colour & 0xFF);
}

void PrintAtIndex(TextScreen& screen, std::string_view text, int index, int colour) {
  for (char c : text) PutCell(screen, index++, static_cast<std::uint8_t>(c), colour);
}

// The part of a rectangle that lies on the screen; empty when none does.
struct Clipped {
  int top, left, bottom, right;
  bool Empty() const { return top > bottom || left > right; }
};

// A rectangle wholly off the screen comes out inverted: rows 30 to 32 become 30 to 25, so loops
// over it run zero times and Empty is true.
Clipped Clip(Rect r) {
  return {std::max(r.top, 1), std::max(r.left, 1), std::min(r.bottom, kScreenRows),
          std::min(r.right, kScreenColumns)};
}

struct BoxChars {
  std::uint8_t horizontal, vertical, topLeft, topRight, bottomLeft, bottomRight;
};

BoxChars BoxStyle(int style) {
  switch (style) {
    case 1: return {196, 179, 218, 191, 192, 217};
    case 2: return {205, 186, 201, 187, 200, 188};
    case 3: return {205, 179, 213, 184, 212, 190};
    case 4: return {196, 186, 214, 183, 211, 189};
    default: {
      // Style 42, for example, draws the whole frame in asterisks.
      auto c = static_cast<std::uint8_t>(style & 0xFF);
      return {c, c, c, c, c, c};
    }
  }
}

// Tests row and column, not just the index: column 81 of row 1 has index 80, which is a valid cell
// but lies in column 1 of row 2.
void PutClipped(TextScreen& screen, int row, int column, std::uint8_t ch, int colour) {
  if (TextScreen::OnScreen(row, column)) PutCell(screen, TextScreen::Index(row, column), ch, colour);
}

// The number of cells of a rectangle; 0 when it is empty.
int RegionCellCount(Rect r) {
  // Counts cells off the screen too, as SaveRegion keeps a word for each of them.
  if (r.bottom < r.top || r.right < r.left) return 0;
  return (r.bottom - r.top + 1) * (r.right - r.left + 1);
}

}  // namespace

// The start may lie before the grid: at row 1, column -1 the index is -2, so the first two
// characters are dropped and the third lands in column 1.
void PrintAt(TextScreen& screen, std::string_view text, int row, int column, int colour) {
  PrintAtIndex(screen, text, TextScreen::Index(row, column), colour);
}

// With start 3 and width 4, "ABCDEF" shows as "CDEF" and "ABCD" as "CD" and two blanks. Unlike
// PrintAt, a piece that passes column 80 is cut there.
void PrintColumn(TextScreen& screen, const std::vector<std::string>& items, std::size_t first,
                 int rows, int start, int width, int colour) {
  const int row0 = screen.cursor.row;
  const int column = screen.cursor.column;
  for (int k = 0; k < rows; ++k) {
    std::string piece(static_cast<std::size_t>(std::max(width, 0)), ' ');
    std::size_t item = first + static_cast<std::size_t>(k);
    // A row past the last item, or a start below 1, stays blank but is still written, which wipes
    // what the row showed before.
    if (item < items.size() && start >= 1) {
      const std::string& text = items[item];
      for (int c = 0; c < width; ++c) {
        std::size_t at = static_cast<std::size_t>(start - 1 + c);
        if (at >= text.size()) break;
        piece[static_cast<std::size_t>(c)] = text[at];
      }
    }
    const int row = row0 + k;
    for (int c = 0; c < width; ++c)
      PutClipped(screen, row, column + c, static_cast<std::uint8_t>(piece[static_cast<std::size_t>(c)]),
                 colour);
  }
}

// With keepAttribute only the characters are blanked and the colours stay.
void ClearRegion(TextScreen& screen, Rect rect, int colour) {
  Clipped c = Clip(rect);
  for (int r = c.top; r <= c.bottom; ++r)
    for (int col = c.left; col <= c.right; ++col) PutCell(screen, TextScreen::Index(r, col), ' ', colour);
}

void PaintRegion(TextScreen& screen, Rect rect, int colour) {
  if ((colour & 0xFF) == keepAttribute) return;
  Clipped c = Clip(rect);
  for (int r = c.top; r <= c.bottom; ++r)
    for (int col = c.left; col <= c.right; ++col)
      screen.At(r, col).attr = static_cast<std::uint8_t>(colour & 0xFF);
}

// The rectangle is not clipped beforehand: a side that lies off the screen is left out, where
// clipping would draw it along the screen's edge.
void DrawBox(TextScreen& screen, Rect r, int style, int colour) {
  if (r.bottom - r.top < 2 || r.right - r.left < 2) return;  // needs an inner row and column
  const BoxChars b = BoxStyle(style);
  PutClipped(screen, r.top, r.left, b.topLeft, colour);
  for (int c = r.left + 1; c < r.right; ++c) PutClipped(screen, r.top, c, b.horizontal, colour);
  PutClipped(screen, r.top, r.right, b.topRight, colour);
  for (int row = r.top + 1; row < r.bottom; ++row) {
    PutClipped(screen, row, r.left, b.vertical, colour);
    PutClipped(screen, row, r.right, b.vertical, colour);
  }
  PutClipped(screen, r.bottom, r.left, b.bottomLeft, colour);
  for (int c = r.left + 1; c < r.right; ++c) PutClipped(screen, r.bottom, c, b.horizontal, colour);
  PutClipped(screen, r.bottom, r.right, b.bottomRight, colour);
}

void SaveRegion(const TextScreen& screen, Rect r, CellBuffer& buffer) {
  // Cells off the screen keep this filler, a blank in attribute 7, so each cell's place in the
  // buffer depends on the rectangle alone.
  buffer.assign(static_cast<std::size_t>(RegionCellCount(r)), 0x0720);
  std::size_t k = 0;
  for (int row = r.top; row <= r.bottom; ++row)
    for (int col = r.left; col <= r.right; ++col, ++k)
      if (TextScreen::OnScreen(row, col)) {
        const Cell& cell = screen.At(row, col);
        // An 'A' (0x41) in attribute 7 is stored as 0x0741.
        buffer[k] = static_cast<std::uint16_t>(cell.ch | (cell.attr << 8));
      }
}

void RestoreRegion(TextScreen& screen, Rect r, const CellBuffer& buffer) {
  std::size_t k = 0;
  for (int row = r.top; row <= r.bottom; ++row)
    for (int col = r.left; col <= r.right; ++col, ++k) {
      // A buffer shorter than the rectangle ends the restore here, and the remaining cells stay as
      // they are.
      if (k >= buffer.size()) return;
      if (TextScreen::OnScreen(row, col)) {
        Cell& cell = screen.At(row, col);
        cell.ch = static_cast<std::uint8_t>(buffer[k] & 0xFF);
        cell.attr = static_cast<std::uint8_t>(buffer[k] >> 8);
      }
    }
}

void ScrollRegionUp(TextScreen& screen, Rect rect, int lines) {
  if (lines <= 0) return;
  Clipped c = Clip(rect);
  if (c.Empty()) return;
  const int height = c.bottom - c.top + 1;
  // A count above the height would make the second loop start above the region. At the full height
  // nothing is copied and every row is blanked.
  lines = std::min(lines, height);
  const int width = c.right - c.left + 1;
  // The region's part of a row is one run of cells: each run is copied whole, the top
  // first, so that no run is overwritten before it has moved.
  for (int r = c.top; r <= c.bottom - lines; ++r) {
    const Cell* from = &screen.At(r + lines, c.left);
    std::copy(from, from + width, &screen.At(r, c.left));
  }
  // Scrolling rows 5 to 10 by 2 moves rows 7 to 10 up to 5 to 8, then blanks 9 and 10. Those two
  // rows keep their attributes, since only ch is set.
  for (int r = c.bottom - lines + 1; r <= c.bottom; ++r) {
    Cell* const run = &screen.At(r, c.left);
    std::for_each(run, run + width, [](Cell& cell) { cell.ch = ' '; });
  }
}

// Positions outside the grid go to the nearest edge: row 0 becomes 1 and column 90 becomes 80.
void MoveCursor(TextScreen& screen, int row, int column) {
  screen.cursor.row = std::clamp(row, 1, kScreenRows);
  screen.cursor.column = std::clamp(column, 1, kScreenColumns);
}

void ShowCursor(TextScreen& screen, bool on) { screen.cursor.visible = on; }

void SetCursorShape(TextScreen& screen, int start, int end) {
  screen.cursor.shapeStart = start;
  screen.cursor.shapeEnd = end;
}

int CursorRow(const TextScreen& screen) { return screen.cursor.row; }
int CursorColumn(const TextScreen& screen) { return screen.cursor.column; }

// The cursor's visibility and shape are left unchanged.
void ClearScreen(TextScreen& screen) {
  screen.cells.fill(Cell{' ', 7});
  MoveCursor(screen, 1, 1);
}

}  // namespace catalox
