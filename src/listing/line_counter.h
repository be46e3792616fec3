// The count of lines read, shown through a mask at one place of the screen after every line
// of a pass.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "support/text_screen.h"

namespace catalox {

class LineCounterFigure {
 public:
  LineCounterFigure(std::string_view mask, int row, int column, int colour);

  // Leaves in the field's cells exactly what PrintAt of FormatInteger(count, mask) leaves.
  // A count one more than the last one shown is counted up in the figure's own digits, and
  // only the cells that change are written: the field's cells are the pass's own, and
  // nothing else writes them between two calls.
  void Show(TextScreen& screen, std::int64_t count);

 private:
  std::size_t CountUp();

  std::string mask_;
  int row_;
  int column_;
  int colour_;
  bool plainMask_;  // "#" and "," only: the figure is digits and commas after blanks
  bool shown_ = false;
  std::int64_t last_ = 0;
  std::string figure_;  // the text last written
};

}  // namespace catalox
