#include "ui/prompts.h"

#include <algorithm>

#include "model/keys.h"
#include "model/text_layout.h"

namespace catalox {
namespace {

// The part of a text that fits on its row between column and lastColumn.
std::string_view FitOnRow(std::string_view text, int column, int lastColumn) {
  const int room = std::max(lastColumn - std::max(column, 1) + 1, 0);
  return text.substr(0, std::min(text.size(), static_cast<std::size_t>(room)));
}

// A window rectangle moved and cut so that it lies on the screen.
Rect OnScreen(Rect rect) {
  if (rect.left < 1) {
    rect.right += 1 - rect.left;
    rect.left = 1;
  }
  rect.right = std::min(rect.right, kScreenColumns);
  return rect;
}

}  // namespace

void ShowStatusText(TextScreen& screen, std::string_view text, int clearTo) {
  ClearRegion(screen, {kScreenRows, 1, kScreenRows, clearTo}, kStatusColour);
  PrintOnRow(screen, text, kScreenRows, 1, kStatusColour);
}

void ShowEnterPrompt(TextScreen& screen, int clearTo) {
  ShowStatusText(screen, "Press <Enter> to continue...", clearTo);
}

void PrintOnRow(TextScreen& screen, std::string_view text, int row, int column, int colour) {
  const int from = std::max(column, 1);
  PrintAt(screen, FitOnRow(text, from, kScreenColumns), row, from, colour);
}

std::string KeyHelpText() { return "[\x18][\x19] Moves Hilite"; }

void ShowKeyHelp(TextScreen& screen) {
  PrintAt(screen, KeyHelpText(), kScreenRows, 61, kStatusColour);
}

void WaitForKey(Host& host, std::string_view key) {
  while (host.HasKeyboard() && !host.StopRequested())
    if (host.ReadKey() == key) return;
}

void WaitForEnter(Host& host) { WaitForKey(host, keys::Enter); }

void ShowMessageWindow(WindowStack& windows, TextScreen& screen, int window, Rect rect,
                       int frameColour, std::string_view text, int textColour) {
  const Rect placed = OnScreen(rect);
  windows.Open(screen, window, placed, frameColour);
  const int column = placed.left + 2;
  PrintAt(screen, FitOnRow(text, column, placed.right - 1), placed.top + 1, column, textColour);
}

Rect MessageBox(int top, std::string_view text) {
  const int left = CentreColumn(text);
  return {top, left, top + 2, left + static_cast<int>(text.size()) + 3};
}

void ShowErrorWindow(WindowStack& windows, TextScreen& screen, int window, int top,
                     std::string_view text) {
  ShowMessageWindow(windows, screen, window, MessageBox(top, text), kErrorFrameColour, text,
                    kErrorTextColour);
}

}  // namespace catalox
