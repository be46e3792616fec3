#include "ui/progress.h"

#include <limits>
#include <string>

#include "model/number_format.h"
#include "ui/colour_scheme.h"

namespace catalox {
namespace {

constexpr int kGaugeRow = 25;
constexpr int kGaugeCells = 33;
constexpr int kGaugeColour = kStatusColour;
constexpr int kFilledColour = kProgressColour;
constexpr char kLightShade = static_cast<char>(176);
constexpr char kDarkShade = static_cast<char>(178);
constexpr std::uint64_t kUnitBytes = 128;
// Beyond this many units the byte counts would not fit: the percentage is taken to stay.
constexpr std::uint64_t kMostUnits = std::numeric_limits<std::uint64_t>::max() / (4 * kUnitBytes);

std::uint64_t Units(std::uint64_t consumed) {
  return consumed == 0 ? 1 : (consumed + kUnitBytes - 1) / kUnitBytes;
}

std::int64_t PercentOfUnits(std::uint64_t units, std::uint64_t length) {
  return RoundHalfEven(static_cast<double>(units * kUnitBytes) / static_cast<double>(length) * 100.0);
}

}  // namespace

void DrawPercentGauge(TextScreen& screen, int g) {
  PrintAt(screen, std::string(kGaugeCells, kLightShade), kGaugeRow, g, kGaugeColour);
  PrintAt(screen, "% Complete", kGaugeRow, g + 37, kGaugeColour);
}

std::int64_t PercentComplete(std::uint64_t consumed, std::uint64_t length) {
  if (length == 0) return -1;  // an empty file has no share read
  return PercentOfUnits(Units(consumed), length);
}

// The percentage never falls as the units grow: a step twice as long each time reaches the
// next percentage, and halving the last step finds the first unit that has it.
std::uint64_t NextPercentChange(std::uint64_t consumed, std::uint64_t length) {
  if (length == 0) return kNoPercentChange;
  const std::uint64_t from = Units(consumed);
  const std::int64_t now = PercentOfUnits(from, length);
  std::uint64_t step = 1;
  while (PercentOfUnits(from + step, length) == now) {
    if (step > kMostUnits - from) return kNoPercentChange;
    step *= 2;
  }
  std::uint64_t same = from + step / 2;  // the last unit known to keep the percentage
  std::uint64_t changed = from + step;
  while (changed - same > 1) {
    const std::uint64_t middle = same + (changed - same) / 2;
    if (PercentOfUnits(middle, length) == now) {
      same = middle;
    } else {
      changed = middle;
    }
  }
  return (changed - 1) * kUnitBytes + 1;  // the first byte count of that unit
}

void ShowPercentComplete(TextScreen& screen, int g, std::uint64_t consumed, std::uint64_t length) {
  const std::int64_t percent = PercentComplete(consumed, length);
  if (percent < 0 || percent > 100) return;
  const auto filled = static_cast<int>(percent / 3);
  if (filled > 0) PrintAt(screen, std::string(static_cast<std::size_t>(filled), kDarkShade), kGaugeRow, g,
                          kFilledColour);
  PrintAt(screen, FormatInteger(percent, "###"), kGaugeRow, g + 34, kFilledColour);
}

void PercentGauge::Show(TextScreen& screen, std::uint64_t consumed, std::uint64_t length) {
  if (consumed < nextChange_) return;
  const std::int64_t percent = PercentComplete(consumed, length);
  if (percent != shownPercent_) ShowPercentComplete(screen, column_, consumed, length);
  shownPercent_ = percent;
  nextChange_ = NextPercentChange(consumed, length);
}

void Spinner::Turn(TextScreen& screen, int row, int column, int colour) {
  phase_ = phase_ >= 60 ? 0 : phase_ + 1;
  char glyph = 0;
  switch (phase_) {
    case 15: glyph = '|'; break;
    case 30: glyph = '/'; break;
    case 45: glyph = static_cast<char>(196); break;
    case 60: glyph = '\\'; break;
    default: return;
  }
  PrintAt(screen, std::string(1, glyph), row, column, colour);
}

void Spinner::Turns(TextScreen& screen, int row, int column, int colour, std::uint64_t turns) {
  // One cycle of phases draws every glyph the turns before it drew: those are only counted.
  constexpr std::uint64_t kCycle = 61;
  if (turns > kCycle) {
    phase_ = static_cast<int>((static_cast<std::uint64_t>(phase_) + turns - kCycle) % kCycle);
    turns = kCycle;
  }
  for (; turns > 0; --turns) Turn(screen, row, column, colour);
}

}  // namespace catalox
