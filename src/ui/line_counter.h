// A count of a pass (lines read, files counted), shown through a mask at one place of the
// screen. A pass records its counts line by line and shows them only when the screen is
// shown, so a count is drawn whole each time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/text_screen.h"

namespace catalox {

class LineCounterFigure {
 public:
  LineCounterFigure(std::string_view mask, int row, int column, int colour)
      : mask_(mask), row_(row), column_(column), colour_(colour) {}

  // PrintAt of FormatInteger(count, mask) at the figure's place.
  void Show(TextScreen& screen, std::int64_t count);
  // The same when the count differs from the one shown last (0 before any).
  void ShowChanged(TextScreen& screen, std::int64_t count) {
    if (count != last_) Show(screen, count);
  }

 private:
  std::string mask_;
  int row_;
  int column_;
  int colour_;
  std::int64_t last_ = 0;
};

}  // namespace catalox
