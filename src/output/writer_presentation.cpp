#include "output/writer_presentation.h"

#include <algorithm>

#include "support/keys.h"
#include "support/text_layout.h"

namespace catalox {
namespace {

constexpr int kStatusColour = 112;
constexpr int kErrorFrameColour = 14;
constexpr int kErrorTextColour = 140;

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

void ShowWriteError(WriterContext& context, ActionWindows& windows, std::string_view text) {
  const int left = CentreColumn(text);
  const int width = static_cast<int>(text.size()) + 3;
  const int window = windows.open.empty() ? 2 : windows.open.back() + 1;
  ShowMessage(context, windows, window, {11, left, 13, left + width}, kErrorFrameColour, text,
              kErrorTextColour);
  ShowStatus(context.screen, "Listing not written!   Press <Enter> to continue...");
}

}  // namespace

void ShowStatus(TextScreen& screen, std::string_view text) {
  ClearRegion(screen, {25, 1, 25, kScreenColumns}, kStatusColour, activePage);
  PrintAt(screen, FitOnRow(text, 1, kScreenColumns), 25, 1, kStatusColour);
}

void ShowEnterPrompt(TextScreen& screen, int clearTo) {
  ClearRegion(screen, {25, 1, 25, clearTo}, kStatusColour, activePage);
  PrintAt(screen, "Press <Enter> to continue...", 25, 1, kStatusColour);
}

void ShowMessage(WriterContext& context, ActionWindows& windows, int window, Rect rect,
                 int frameColour, std::string_view text, int textColour) {
  const Rect placed = OnScreen(rect);
  OpenWindow(context.windows, context.screen, window, placed, frameColour);
  windows.open.push_back(window);
  const int column = placed.left + 2;
  PrintAt(context.screen, FitOnRow(text, column, placed.right - 1), placed.top + 1, column,
          textColour);
}

void ShowAsciiWritten(WriterContext& context, ActionWindows& windows) {
  ShowMessage(context, windows, 3, {13, 26, 15, 56}, 10, "ASCII List Written to Disk!", 15);
}

void ShowAnsiWritten(WriterContext& context, ActionWindows& windows) {
  ShowMessage(context, windows, 4, {18, 26, 20, 56}, 10, "ANSI  List Written to Disk!", 15);
}

void WaitForEnter(Host& host) {
  while (host.HasKeyboard() && !host.StopRequested()) {
    if (host.ReadKey() == keys::Enter) return;
  }
}

void FinishInteractive(WriterContext& context, ActionWindows& windows, const WriteOutcome& outcome,
                       const std::function<void()>& written) {
  if (outcome.written) {
    written();
    WaitForEnter(context.host);
  } else if (!context.host.StopRequested()) {
    ShowWriteError(context, windows, outcome.errorText);
    WaitForEnter(context.host);
  }
  for (auto it = windows.open.rbegin(); it != windows.open.rend(); ++it)
    CloseWindow(context.windows, context.screen, *it);
  windows.open.clear();
}

void ShowBatchLine(TextScreen& screen, std::string_view text, int row) {
  ShowBatchText(screen, text, row, CentreColumn(text));
}

void ShowBatchText(TextScreen& screen, std::string_view text, int row, int column) {
  if (row < 1 || row > kScreenRows) return;
  const int start = std::max(column, 1);
  PrintAt(screen, FitOnRow(text, start, kScreenColumns), row, start, 7);
}

void ClearBatchLine(TextScreen& screen, int row) {
  ClearRegion(screen, {row, 1, row, kScreenColumns}, 7, activePage);
}

}  // namespace catalox
