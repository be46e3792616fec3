// WINDOMGR: numbered pop-up windows that save the screen under them and put it back.
#pragma once

#include <array>

#include "model/text_screen.h"

namespace catalox {

inline constexpr int kWindowCount = 10;

enum class WindowAction : int { Close = 0, Open = 1, Restore = 2 };

// The windows of a run: the level counter and, per window, its rectangle and saved cells.
struct WindowManager {
  struct Window {
    Rect rect{0, 0, 0, 0};
    CellBuffer saved;
    bool open = false;
  };
  int level = 0;
  std::array<Window, kWindowCount> windows{};
};

// WINDOMGR(window, action, top, left, bottom, right, colour). Window 0 stands for the
// number held in the level counter. On close, a rectangle of zeros means the one stored at
// opening. Colour 0 opens without a frame. Out-of-range requests do nothing.
void WINDOMGR(WindowManager& manager, TextScreen& screen, int window, WindowAction action,
              Rect rect, int colour);

// The two calls every caller makes.
void OpenWindow(WindowManager& manager, TextScreen& screen, int window, Rect rect, int colour);
void CloseWindow(WindowManager& manager, TextScreen& screen, int window);

}  // namespace catalox
