#include "listing/line_counter.h"

#include <algorithm>

#include "support/number_format.h"

namespace catalox {
namespace {

constexpr std::size_t kNoChange = std::string::npos;

bool PlainMask(std::string_view mask) {
  return std::all_of(mask.begin(), mask.end(), [](char c) { return c == '#' || c == ','; });
}

}  // namespace

LineCounterFigure::LineCounterFigure(std::string_view mask, int row, int column, int colour)
    : mask_(mask), row_(row), column_(column), colour_(colour), plainMask_(PlainMask(mask)) {}

// Adds one to the digits of the figure from the right, 9s becoming 0s, past the commas.
// Gives the place of the leftmost digit that changed; kNoChange when the carry would run
// into a blank, the overflow mark or the field's start, where the figure grows or its
// overflow changes: only the whole formatting knows that figure.
std::size_t LineCounterFigure::CountUp() {
  for (std::size_t at = figure_.size(); at-- > 0;) {
    char& c = figure_[at];
    if (c == ',') continue;
    if (c < '0' || c > '9') return kNoChange;
    if (c != '9') {
      ++c;
      return at;
    }
    c = '0';
  }
  return kNoChange;
}

void LineCounterFigure::Show(TextScreen& screen, std::int64_t count) {
  const bool next = shown_ && plainMask_ && count > 0 && count == last_ + 1;
  const std::size_t changed = next ? CountUp() : kNoChange;
  shown_ = true;
  last_ = count;
  if (changed != kNoChange) {
    PrintAt(screen, std::string_view(figure_).substr(changed), row_, column_ + static_cast<int>(changed),
            colour_);
    return;
  }
  figure_ = FormatInteger(count, mask_);
  PrintAt(screen, figure_, row_, column_, colour_);
}

}  // namespace catalox
