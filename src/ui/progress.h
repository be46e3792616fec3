// Progress of long passes: the percentage gauge on the status row and the spinner.
#pragma once

#include <cstdint>

#include "model/text_screen.h"

namespace catalox {

// The empty gauge: 33 light-shade cells from column g of row 25 and "% Complete" at g + 37.
void DrawPercentGauge(TextScreen& screen, int g);
// The percentage of a file of `length` bytes that `consumed` bytes make, counted in whole
// 128-byte units (rounded up, the start counting as one unit); -1 for an empty file.
std::int64_t PercentComplete(std::uint64_t consumed, std::uint64_t length);
// The smallest byte count above `consumed` whose PercentComplete differs from that of
// `consumed`, so that a pass need not work the percentage out for every line;
// kNoPercentChange when it never changes (an empty file).
inline constexpr std::uint64_t kNoPercentChange = ~std::uint64_t{0};
std::uint64_t NextPercentChange(std::uint64_t consumed, std::uint64_t length);
// The filled part and the percentage for `consumed` bytes of a file of `length` bytes;
// nothing when the percentage exceeds 100 (or the file is empty).
void ShowPercentComplete(TextScreen& screen, int g, std::uint64_t consumed, std::uint64_t length);
// The gauge of a pass that moves on line by line. The percentage changes far less often
// than the lines: it is worked out only when the count reaches its next change, and drawn
// only when it changed, which leaves the cells as drawing it after every line would.
class PercentGauge {
 public:
  explicit PercentGauge(int column) : column_(column) {}
  void Show(TextScreen& screen, std::uint64_t consumed, std::uint64_t length);

 private:
  int column_;
  std::int64_t shownPercent_ = -2;  // no percentage shown yet
  std::uint64_t nextChange_ = 0;
};
// The spinner of long passes: a character that turns as lines go by. Each turn advances its
// phase (1, 2, ..., 60, 0, 1, ...) and draws the character of phase 15, 30, 45 or 60, nothing
// at the others, so that it takes one step every 15 turns. The phase runs on from one pass to
// the next unless a pass starts it afresh.
class Spinner {
 public:
  void Restart() { phase_ = 0; }
  void Turn(TextScreen& screen, int row, int column, int colour);
  // `turns` turns at once, leaving the phase and the cells as that many calls of Turn would.
  void Turns(TextScreen& screen, int row, int column, int colour, std::uint64_t turns);

 private:
  int phase_ = 0;
};

}  // namespace catalox
