/*
 * Places texts and message boxes so that they stay within the screen's columns, and waits for
 * keys. A box is sized from its text, moved and cut to fit, then opened as a window with the text
 * cut inside its frame. Message windows stack up under rising numbers until they are closed
 * together.
 */
#include "ui/prompts.h"

#include <algorithm>

#include "model/keys.h"
#include "model/text_layout.h"

namespace catalox {
namespace {

// The part of a text that fits on its row between column and lastColumn.
std::string_view FitOnRow(std::string_view text, int column, int lastColumn) {
  // Held at 0 because a negative room would become a huge length in the cast below.
  const int room = std::max(lastColumn - std::max(column, 1) + 1, 0);
  return text.substr(0, std::min(text.size(), static_cast<std::size_t>(room)));
}

// A window rectangle moved and cut so that it lies on the screen.
Rect OnScreen(Rect rect) {
  // An 82-character message gives columns -1 to 84; the shift makes that 1 to 86, and the cut
  // below 1 to 80.
  if (rect.left < 1) {
    rect.right += 1 - rect.left;
    rect.left = 1;
  }
  rect.right = std::min(rect.right, kScreenColumns);
  return rect;
}

}  // namespace

void PrintOnRow(TextScreen& screen, std::string_view text, int row, int column, int colour) {
  const int from = std::max(column, 1);
  PrintAt(screen, FitOnRow(text, from, kScreenColumns), row, from, colour);
}

// Other keys are discarded. It also returns without the key when there is no keyboard or a stop is
// requested.
void WaitForKey(Host& host, std::string_view key) {
  while (host.HasKeyboard() && !host.StopRequested())
    if (host.ReadKey() == key) return;
}

void WaitForEnter(Host& host) { WaitForKey(host, keys::Enter); }

ScopedWindow ShowMessageWindow(WindowStack& windows, TextScreen& screen, int window, Rect rect,
                               MessageColours colours, std::string_view text) {
  const Rect placed = OnScreen(rect);
  ScopedWindow opened(windows, screen, window, placed, colours.frame);
  const int column = placed.left + 2;
  PrintAt(screen, FitOnRow(text, column, placed.right - 1), placed.top + 1, column, colours.text);
  return opened;
}

Rect MessageBox(int top, std::string_view text) {
  const int left = CentreColumn(text);
  // A 20-character text gets columns 30 to 53: frame, blank, text from 32 to 51, blank, frame.
  return {top, left, top + 2, left + static_cast<int>(text.size()) + 3};
}

ScopedWindow ShowErrorWindow(WindowStack& windows, TextScreen& screen, int window, int top,
                             std::string_view text) {
  return ShowMessageWindow(windows, screen, window, MessageBox(top, text), kErrorMessage, text);
}

void MessageWindows::Show(Rect rect, MessageColours colours, std::string_view text) {
  const int window = open_.empty() ? kMessageWindow : open_.back().Number() + 1;
  open_.push_back(ShowMessageWindow(windows_, screen_, window, rect, colours, text));
}

// Closes the newest window first; the next Show then starts again at kMessageWindow.
void MessageWindows::CloseAll() {
  while (!open_.empty()) {
    open_.back().Close();
    open_.pop_back();
  }
}

}  // namespace catalox
