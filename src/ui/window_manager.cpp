#include "ui/window_manager.h"

namespace catalox {
namespace {

bool Unset(Rect r) { return r.top == 0 || r.left == 0 || r.bottom == 0 || r.right == 0; }

bool SameShape(Rect a, Rect b) {
  return a.bottom - a.top == b.bottom - b.top && a.right - a.left == b.right - b.left;
}

}  // namespace

void WINDOMGR(WindowManager& manager, TextScreen& screen, int window, WindowAction action,
              Rect rect, int colour) {
  // A bad window number is ignored and leaves the level counter alone, so that one wrong
  // request cannot disable every later window.
  if (window < 0 || window > kWindowCount) return;
  int w = window;
  int level = manager.level;
  if (action == WindowAction::Open) ++level;
  if (level < w) {
    level = w;
  } else if (w == 0) {
    w = level;
  }
  if (level < 1 || level > kWindowCount) return;  // an eleventh window, or none to close
  WindowManager::Window& win = manager.windows[static_cast<std::size_t>(w - 1)];
  if (action != WindowAction::Open && !win.open) return;  // nothing saved to put back
  manager.level = level;
  if (action == WindowAction::Open) {
    win.rect = rect;
    SaveRegionPage(screen, rect, win.saved, activePage);
    win.open = true;
    ClearRegion(screen, rect, colour, activePage);
    if (colour != 0) DrawBox(screen, rect, 2, colour, activePage);
    return;
  }
  const Rect target = Unset(rect) ? win.rect : rect;
  if (SameShape(target, win.rect))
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
