#include "ui/window_manager.h"

namespace catalox {
namespace {

bool Unset(Rect r) { return r.top == 0 || r.left == 0 || r.bottom == 0 || r.right == 0; }

}  // namespace

void WINDOMGR(WindowManager& manager, TextScreen& screen, int window, WindowAction action,
              Rect rect, int colour) {
  int w = window;
  if (action == WindowAction::Open) ++manager.level;
  if (manager.level < w) {
    manager.level = w;
  } else if (w == 0) {
    w = manager.level;
  }
  if (manager.level < 1 || manager.level > kWindowCount || w < 1 || w > kWindowCount) {
    // An eleventh window or a bad number: ignored, and the counter kept in range.
    if (action == WindowAction::Open && manager.level > kWindowCount) manager.level = kWindowCount;
    return;
  }
  WindowManager::Window& win = manager.windows[static_cast<std::size_t>(w - 1)];
  if (action == WindowAction::Open) {
    win.rect = rect;
    SaveRegionPage(screen, rect, win.saved, activePage);
    win.open = true;
    ClearRegion(screen, rect, colour, activePage);
    if (colour != 0) DrawBox(screen, rect, 2, colour, activePage);
    return;
  }
  if (!win.open) {
    // Closing a window that is not open changes nothing on the screen.
    if (action == WindowAction::Close && manager.level > 0) --manager.level;
    return;
  }
  const Rect target = Unset(rect) ? win.rect : rect;
  if (RegionCellCount(target) == RegionCellCount(win.rect))
    RestoreRegionPage(screen, target, win.saved, activePage);
  if (action == WindowAction::Close) {
    win.saved.clear();
    win.open = false;
    --manager.level;
  }
}

void OpenWindow(WindowManager& manager, TextScreen& screen, int window, Rect rect, int colour) {
  WINDOMGR(manager, screen, window, WindowAction::Open, rect, colour);
}

void CloseWindow(WindowManager& manager, TextScreen& screen, int window) {
  WINDOMGR(manager, screen, window, WindowAction::Close, {0, 0, 0, 0}, 0);
}

}  // namespace catalox
