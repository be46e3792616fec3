/*
 * Shows the completion windows of the bulletins and ends an interactive action, on success,
 * failure or stop alike, with its windows closed.
 */
#include "output/writer_presentation.h"

#include "ui/status_rows.h"

namespace catalox {

void ShowAsciiWritten(MessageWindows& windows) {
  windows.Show({13, 26, 15, 56}, kDoneMessage, "ASCII List Written to Disk!");
}

void ShowAnsiWritten(MessageWindows& windows) {
  windows.Show({18, 26, 20, 56}, kDoneMessage, "ANSI  List Written to Disk!");
}

void FinishInteractive(WriterView& view, MessageWindows& windows, const WriteOutcome& outcome,
                       const std::function<void()>& written) {
  if (outcome.written) {
    written();
    WaitForEnter(view.host);
  } else if (!view.host.StopRequested()) {
    windows.Show(11, kErrorMessage, outcome.errorText);
    ShowStatusText(view.screen, "Listing not written!   Press <Enter> to continue...");
    WaitForEnter(view.host);
  }
  // Every path comes here, also a failure during a stop, which shows nothing and does not wait.
  windows.CloseAll();
}

}  // namespace catalox
