// The window stack: numbered pop-up windows that save the screen under them when opened and
// put it back when closed.
#pragma once

#include <array>

#include "model/text_screen.h"

namespace catalox {

inline constexpr int kWindowCount = 10;

// The windows of the screens by the part they play: the panel of a screen (the statistics,
// the file selection's field, the reading's dashboard) is window 1; a message box, or the
// reading's file view, window 2; an action's later message boxes follow in 3 and 4.
inline constexpr int kPanelWindow = 1;
inline constexpr int kMessageWindow = 2;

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
// destructor unless it was closed before. A moved window is closed by its new owner.
class ScopedWindow {
 public:
  ScopedWindow(WindowStack& stack, TextScreen& screen, int number, Rect rect, int colour)
      : stack_(&stack), screen_(&screen), number_(number) {
    stack_->Open(*screen_, number_, rect, colour);
  }
  ~ScopedWindow() { Close(); }
  ScopedWindow(ScopedWindow&& other) noexcept
      : stack_(other.stack_), screen_(other.screen_), number_(other.number_) {
    other.stack_ = nullptr;
  }
  ScopedWindow(const ScopedWindow&) = delete;
  ScopedWindow& operator=(const ScopedWindow&) = delete;
  ScopedWindow& operator=(ScopedWindow&&) = delete;

  int Number() const { return number_; }
  // Puts back the screen under the window now.
  void Close() {
    if (stack_ != nullptr) stack_->Close(*screen_, number_);
    stack_ = nullptr;
  }
  // Leaves the window on the screen for good: the last screen of a run that ends.
  void LeaveOpen() { stack_ = nullptr; }

 private:
  WindowStack* stack_;
  TextScreen* screen_;
  int number_;
};

}  // namespace catalox
