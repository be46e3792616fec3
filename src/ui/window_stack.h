// The window stack: numbered pop-up windows that save the screen under them when opened and
// put it back when closed.
#pragma once

#include <array>

#include "model/text_screen.h"

namespace catalox {

inline constexpr int kWindowCount = 10;

class WindowStack {
 public:
  // Opens window `number` (1 to 10) over rect: saves the cells under it, clears it in colour
  // and frames it with a double line; colour 0 clears to black without a frame. The level
  // counter rises by one, or to the number when that is higher; an eleventh window or a bad
  // number is ignored.
  void Open(TextScreen& screen, int number, Rect rect, int colour);
  // Puts back the cells saved when the window was opened; a window that is not open, or a
  // bad number, changes nothing.
  void Close(TextScreen& screen, int number);

 private:
  struct Window {
    Rect rect{0, 0, 0, 0};
    CellBuffer saved;
    bool open = false;
  };
  // The level a request to window `number` works at, or 0 when the request is refused.
  int LevelFor(int number, bool opening) const;

  int level_ = 0;
  std::array<Window, kWindowCount> windows_{};
};

// A window open for the length of a scope: opened by the constructor, closed by the
// destructor.
class ScopedWindow {
 public:
  ScopedWindow(WindowStack& stack, TextScreen& screen, int number, Rect rect, int colour)
      : stack_(stack), screen_(screen), number_(number) {
    stack_.Open(screen_, number_, rect, colour);
  }
  ~ScopedWindow() { stack_.Close(screen_, number_); }
  ScopedWindow(const ScopedWindow&) = delete;
  ScopedWindow& operator=(const ScopedWindow&) = delete;

 private:
  WindowStack& stack_;
  TextScreen& screen_;
  int number_;
};

}  // namespace catalox
