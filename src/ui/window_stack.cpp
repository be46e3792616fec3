#include "ui/window_stack.h"

namespace catalox {

int WindowStack::LevelFor(int number, bool opening) const {
  // A bad window number is ignored and leaves the level counter alone, so that one wrong
  // request cannot disable every later window.
  if (number < 1 || number > kWindowCount) return 0;
  int level = opening ? level_ + 1 : level_;
  if (level < number) level = number;
  return level <= kWindowCount ? level : 0;  // an eleventh window is refused
}

void WindowStack::Open(TextScreen& screen, int number, Rect rect, int colour) {
  const int level = LevelFor(number, true);
  if (level == 0) return;
  Window& window = windows_[static_cast<std::size_t>(number - 1)];
  level_ = level;
  window.rect = rect;
  SaveRegion(screen, rect, window.saved);
  window.open = true;
  ClearRegion(screen, rect, colour);
  if (colour != 0) DrawBox(screen, rect, kDoubleLineBox, colour);
}

void WindowStack::Close(TextScreen& screen, int number) {
  const int level = LevelFor(number, false);
  if (level == 0) return;
  Window& window = windows_[static_cast<std::size_t>(number - 1)];
  if (!window.open) return;  // nothing saved to put back
  RestoreRegion(screen, window.rect, window.saved);
  window.saved.clear();
  window.open = false;
  level_ = level - 1;
}

}  // namespace catalox
