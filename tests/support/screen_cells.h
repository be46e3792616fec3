// Reading a screen's cells back in tests: a run of cells of one row, as the bytes the model
// holds or as the screen shows them.
#pragma once

#include <algorithm>
#include <string>

#include "model/cp437.h"
#include "model/text_screen.h"

namespace catalox::testing {

// The characters of `count` cells of a row from a column on, as code page 437 bytes. Cells
// past the row's end are not read.
inline std::string Cells(const TextScreen& screen, int row, int column, int count) {
  std::string text;
  for (int c = column; c < column + count && c <= kScreenColumns; ++c)
    text += static_cast<char>(screen.At(row, c).ch);
  return text;
}

// The same cells as the screen shows them: the UTF-8 of their glyphs.
inline std::string ShownCells(const TextScreen& screen, int row, int column, int count) {
  return Cp437ToUtf8(Cells(screen, row, column, count));
}

// The cells as shown without the blanks at their end, as the text of a row reads.
inline std::string TrimmedCells(const TextScreen& screen, int row, int column, int count) {
  int last = std::min(column + count - 1, kScreenColumns);
  while (last >= column && Cp437ToUnicode(screen.At(row, last).ch) == U' ') --last;
  return ShownCells(screen, row, column, last - column + 1);
}

}  // namespace catalox::testing
