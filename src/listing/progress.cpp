/*
 * Draws the percent gauge and a spinner on the text screen. The gauge's light background is drawn
 * once, and later calls only paint dark cells and the number over it.
 */
#include "listing/progress.h"

#include <string>

#include "support/number_format.h"

namespace catalox {
namespace {

constexpr int kGaugeRow = 25;
constexpr int kGaugeCells = 33;
constexpr int kGaugeColour = 112;
constexpr int kFilledColour = 116;
constexpr char kLightShade = static_cast<char>(176);
constexpr char kDarkShade = static_cast<char>(178);
constexpr std::uint64_t kUnitBytes = 128;

}  // namespace

void DrawPercentGauge(TextScreen& screen, int g) {
  PrintAt(screen, std::string(kGaugeCells, kLightShade), kGaugeRow, g, kGaugeColour);
  PrintAt(screen, "% Complete", kGaugeRow, g + 37, kGaugeColour);
}

void ShowPercentComplete(TextScreen& screen, int g, std::uint64_t consumed, std::uint64_t length) {
  if (length == 0) return;  // an empty file has no share read
  // The position in whole 128-byte units, rounded up; the very start counts as one unit.
  const std::uint64_t units = consumed == 0 ? 1 : (consumed + kUnitBytes - 1) / kUnitBytes;
  // With 300 of 1000 bytes consumed, 3 units make 384 bytes, so 38 percent and 12 dark cells.
  const std::int64_t percent = RoundHalfEven(static_cast<double>(units * kUnitBytes) /
                                             static_cast<double>(length) * 100.0);
  // Rounding up to units can pass the end: 300 of 300 bytes gives 128 percent, and the gauge keeps
  // its last state.
  if (percent > 100) return;
  // One cell stands for three percent, so 100 fills all 33 cells and less than 3 fills none.
  const int filled = static_cast<int>(percent / 3);
  if (filled > 0) PrintAt(screen, std::string(static_cast<std::size_t>(filled), kDarkShade), kGaugeRow, g,
                          kFilledColour);
  PrintAt(screen, FormatInteger(percent, "###"), kGaugeRow, g + 34, kFilledColour);
}

// Only four tick values draw; at others the last glyph stays.
void ShowSpinner(TextScreen& screen, int row, int column, int colour, int spinnerTick) {
  char glyph = 0;
  switch (spinnerTick) {
    case 15: glyph = '|'; break;
    case 30: glyph = '/'; break;
    case 45: glyph = static_cast<char>(196); break;
    case 60: glyph = '\\'; break;
    default: return;
  }
  PrintAt(screen, std::string(1, glyph), row, column, colour);
}

// Runs from 0 to 60 and wraps, so a full turn takes 61 steps.
void AdvanceSpinnerTick(int& spinnerTick) {
  ++spinnerTick;
  if (spinnerTick > 60) spinnerTick = 0;
}

}  // namespace catalox
