// The 80 x 25 text screen model and the primitives that draw on it.
//
// Every screen the program shows is built here, in memory; a host (terminal or scripted)
// shows the model. Rows and columns count from 1. Primitives change cells only: they never
// move the cursor. Anything that would fall outside the grid is clipped, never written.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace catalox {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenCells = kScreenRows * kScreenColumns;

// Colour value that writes characters only and keeps each touched cell's attribute.
inline constexpr int keepAttribute = 255;

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 7;
  bool operator==(const Cell&) const = default;
};

struct CursorState {
  int row = 1;
  int column = 1;
  bool visible = true;
  int shapeStart = 6;  // scan lines of the cursor shape within the cell
  int shapeEnd = 7;
  bool operator==(const CursorState&) const = default;
};

struct TextScreen {
  std::array<Cell, kScreenCells> cells{};
  CursorState cursor{};

  Cell& At(int row, int column) { return cells[Index(row, column)]; }
  const Cell& At(int row, int column) const { return cells[Index(row, column)]; }
  static int Index(int row, int column) { return (row - 1) * kScreenColumns + (column - 1); }
  static bool OnScreen(int row, int column) {
    return row >= 1 && row <= kScreenRows && column >= 1 && column <= kScreenColumns;
  }
};

// Saved cells: one word per cell, character in the low byte, attribute in the high byte,
// row by row from the top, left to right within a row.
using CellBuffer = std::vector<std::uint16_t>;

struct Rect {
  int top;
  int left;
  int bottom;
  int right;
};

// Writing strings. The text runs on through consecutive cells (past column 80 it continues
// on the next row); cells past the last one of the screen are dropped.
void PrintAt(TextScreen& screen, std::string_view text, int row, int column, int colour);
// Writes rows strings, items[first] onward, from the cursor position down: characters
// start .. start + width - 1 (1-based) of each, blank-filled to width.
void PrintColumn(TextScreen& screen, const std::vector<std::string>& items, std::size_t first,
                 int rows, int start, int width, int colour);

// Rectangles (inclusive, 1-based); the parts off the screen are ignored.
void ClearRegion(TextScreen& screen, Rect rect, int colour);
void PaintRegion(TextScreen& screen, Rect rect, int colour);
// Box styles: 1 single lines, 2 double lines, 3 double across and single down, 4 single
// across and double down; any other style draws its low byte as every part of the frame.
inline constexpr int kDoubleLineBox = 2;
void DrawBox(TextScreen& screen, Rect rect, int style, int colour);
void SaveRegion(const TextScreen& screen, Rect rect, CellBuffer& buffer);
void RestoreRegion(TextScreen& screen, Rect rect, const CellBuffer& buffer);
void ScrollRegionUp(TextScreen& screen, Rect rect, int lines);

// Cursor and console services.
void MoveCursor(TextScreen& screen, int row, int column);
void ShowCursor(TextScreen& screen, bool on);
void SetCursorShape(TextScreen& screen, int start, int end);
int CursorRow(const TextScreen& screen);
int CursorColumn(const TextScreen& screen);
// All cells blank in attribute 7, cursor to row 1, column 1.
void ClearScreen(TextScreen& screen);

}  // namespace catalox
