/*
 * Remembers each count it draws, so that ShowChanged can skip a repeat.
 */
#include "ui/line_counter.h"

#include "model/number_format.h"

namespace catalox {

void LineCounterFigure::Show(TextScreen& screen, std::int64_t count) {
  last_ = count;
  PrintAt(screen, FormatInteger(count, mask_), row_, column_, colour_);
}

}  // namespace catalox
