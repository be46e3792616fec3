// The count of lines read, shown through a mask at one place of the screen after every line
// of a pass.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "support/text_screen.h"

namespace catalox {

class LineCounterFigure {
 public:
  LineCounterFigure(std::string_view mask, int row, int column, int colour);

  // Leaves in the field's cells exactly what PrintAt of FormatInteger(count, mask) leaves.
  // When the count is one more than the last one shown and no digit carries, only the
  // units cell changes, and only it is written: the field's cells are the pass's own, and
  // nothing else writes them between two calls.
  void Show(TextScreen& screen, std::int64_t count);

 private:
  bool UnitsDigitOnly(std::int64_t count) const;

  std::string mask_;
  int row_;
  int column_;
  int colour_;
  bool plainMask_;  // "#" and "," only: the units digit is the field's last cell
  bool shown_ = false;
  std::int64_t last_ = 0;
};

}  // namespace catalox
