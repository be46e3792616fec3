#include "listing/line_counter.h"

#include <algorithm>

#include "support/number_format.h"

namespace catalox {
namespace {

bool PlainMask(std::string_view mask) {
  return std::all_of(mask.begin(), mask.end(), [](char c) { return c == '#' || c == ','; });
}

}  // namespace

LineCounterFigure::LineCounterFigure(std::string_view mask, int row, int column, int colour)
    : mask_(mask), row_(row), column_(column), colour_(colour), plainMask_(PlainMask(mask)) {}

// With two cells or more, the last cell of a plain mask's field holds the units digit, even
// under the overflow mark; from n - 1 to n without a carry (n not a multiple of ten, both
// not negative) every other character stays.
bool LineCounterFigure::UnitsDigitOnly(std::int64_t count) const {
  return shown_ && plainMask_ && mask_.size() >= 2 && count > 0 && count == last_ + 1 &&
         count % 10 != 0;
}

void LineCounterFigure::Show(TextScreen& screen, std::int64_t count) {
  if (UnitsDigitOnly(count)) {
    const char units = static_cast<char>('0' + count % 10);
    PrintAt(screen, std::string_view(&units, 1), row_, column_ + static_cast<int>(mask_.size()) - 1,
            colour_);
  } else {
    PrintAt(screen, FormatInteger(count, mask_), row_, column_, colour_);
  }
  shown_ = true;
  last_ = count;
}

}  // namespace catalox
