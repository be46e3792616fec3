#include "output/writer_presentation.h"

#include "model/text_layout.h"
#include "ui/prompts.h"

namespace catalox {
namespace {

void ShowWriteError(WriterView& view, ActionWindows& windows, std::string_view text) {
  const int window = windows.open.empty() ? 2 : windows.open.back() + 1;
  ShowMessage(view, windows, window, MessageBox(11, text), kErrorFrameColour, text,
              kErrorTextColour);
  ShowStatusText(view.screen, "Listing not written!   Press <Enter> to continue...");
}

}  // namespace

void ShowMessage(WriterView& view, ActionWindows& windows, int window, Rect rect,
                 int frameColour, std::string_view text, int textColour) {
  ShowMessageWindow(view.windows, view.screen, window, rect, frameColour, text, textColour);
  windows.open.push_back(window);
}

void ShowAsciiWritten(WriterView& view, ActionWindows& windows) {
  ShowMessage(view, windows, 3, {13, 26, 15, 56}, 10, "ASCII List Written to Disk!", 15);
}

void ShowAnsiWritten(WriterView& view, ActionWindows& windows) {
  ShowMessage(view, windows, 4, {18, 26, 20, 56}, 10, "ANSI  List Written to Disk!", 15);
}

void FinishInteractive(WriterView& view, ActionWindows& windows, const WriteOutcome& outcome,
                       const std::function<void()>& written) {
  if (outcome.written) {
    written();
    WaitForEnter(view.host);
  } else if (!view.host.StopRequested()) {
    ShowWriteError(view, windows, outcome.errorText);
    WaitForEnter(view.host);
  }
  for (auto it = windows.open.rbegin(); it != windows.open.rend(); ++it)
    view.windows.Close(view.screen, *it);
  windows.open.clear();
}

void ShowBatchLine(TextScreen& screen, std::string_view text, int row) {
  ShowBatchText(screen, text, row, CentreColumn(text));
}

void ShowBatchText(TextScreen& screen, std::string_view text, int row, int column) {
  if (row < 1 || row > kScreenRows) return;
  PrintOnRow(screen, text, row, column, 7);
}

void ClearBatchLine(TextScreen& screen, int row) {
  ClearRegion(screen, {row, 1, row, kScreenColumns}, 7);
}

}  // namespace catalox
