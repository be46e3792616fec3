/*
 * Compares the host's lock states with those last shown and redraws only the label that differs.
 */
#include "ui/lock_indicators.h"

#include <string_view>

#include "ui/colour_scheme.h"

namespace catalox {
namespace {

constexpr int kIndicatorRow = kScreenRows;
// A label is five characters wide, so the first covers columns 72-76 and the second 76-80; the
// shared column is blank in both.
constexpr int kCapsColumn = 72;
constexpr int kNumColumn = 76;

// Shows one indicator when its lock differs from what was last shown.
void UpdateIndicator(TextScreen& screen, bool lockOn, bool& shown, std::string_view label, int column) {
  if (lockOn == shown) return;
  shown = lockOn;
  PrintAt(screen, lockOn ? label : std::string_view("     "), kIndicatorRow, column,
          kStatusColour);
}

}  // namespace

void LockIndicators::Update(TextScreen& screen, Host& host) {
  const LockState locks = host.KeyboardLocks();
  UpdateIndicator(screen, locks.capsLock, capsShown_, " CAP ", kCapsColumn);
  UpdateIndicator(screen, locks.numLock, numShown_, " NUM ", kNumColumn);
}

}  // namespace catalox
