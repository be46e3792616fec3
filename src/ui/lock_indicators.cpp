#include "ui/lock_indicators.h"

#include <string_view>

namespace catalox {
namespace {

constexpr int kIndicatorRow = kScreenRows;
constexpr int kCapsColumn = 72;
constexpr int kNumColumn = 76;
constexpr int kIndicatorColour = 112;

// Shows one indicator when its lock differs from what was last shown.
void UpdateIndicator(TextScreen& screen, bool lockOn, bool& shown, std::string_view label, int column) {
  if (lockOn == shown) return;
  shown = lockOn;
  PrintAt(screen, lockOn ? label : std::string_view("     "), kIndicatorRow, column, kIndicatorColour);
}

}  // namespace

void CAPNUM(CapNumState& state, TextScreen& screen, Host& host) {
  const LockState locks = host.KeyboardLocks();
  UpdateIndicator(screen, locks.capsLock, state.capsShown, " CAP ", kCapsColumn);
  UpdateIndicator(screen, locks.numLock, state.numShown, " NUM ", kNumColumn);
}

}  // namespace catalox
