#include "output/writer_presentation.h"

#include <algorithm>

#include "support/text_layout.h"
#include "ui/prompts.h"

namespace catalox {
namespace {

// The part of a text that fits on its row between column and lastColumn.
std::string_view FitOnRow(std::string_view text, int column, int lastColumn) {
  const int room = std::max(lastColumn - std::max(column, 1) + 1, 0);
  return text.substr(0, std::min(text.size(), static_cast<std::size_t>(room)));
}

void ShowWriteError(WriterContext& context, ActionWindows& windows, std::string_view text) {
  const int window = windows.open.empty() ? 2 : windows.open.back() + 1;
  ShowMessage(context, windows, window, MessageBox(11, text), kErrorFrameColour, text,
              kErrorTextColour);
  ShowStatusText(context.screen, "Listing not written!   Press <Enter> to continue...");
}

}  // namespace

void ShowMessage(WriterContext& context, ActionWindows& windows, int window, Rect rect,
                 int frameColour, std::string_view text, int textColour) {
  ShowMessageWindow(context.windows, context.screen, window, rect, frameColour, text, textColour);
  windows.open.push_back(window);
}

void ShowAsciiWritten(WriterContext& context, ActionWindows& windows) {
  ShowMessage(context, windows, 3, {13, 26, 15, 56}, 10, "ASCII List Written to Disk!", 15);
}

void ShowAnsiWritten(WriterContext& context, ActionWindows& windows) {
  ShowMessage(context, windows, 4, {18, 26, 20, 56}, 10, "ANSI  List Written to Disk!", 15);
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
