// The screen work that the writers' presentations share: the message windows of an action,
// the error window, the end of an action, and the rows of the batch log. The status row
// texts and the wait for Enter are those of every screen (ui/prompts.h).
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "output/writers.h"
#include "model/text_screen.h"
#include "ui/prompts.h"

namespace catalox {

// The windows an interactive action has opened, in the order it opened them.
struct ActionWindows {
  std::vector<int> open;
};

// Opens a framed window in frameColour and writes the text one row below its top and two
// columns right of its left edge, cut where the frame would be. The window is kept clear of
// the screen's edges.
void ShowMessage(WriterView& view, ActionWindows& windows, int window, Rect rect,
                 int frameColour, std::string_view text, int textColour);

// The two completion windows of the bulletin writers (windows 3 and 4).
void ShowAsciiWritten(WriterView& view, ActionWindows& windows);
void ShowAnsiWritten(WriterView& view, ActionWindows& windows);

// The end of an interactive action. When the files were written, `written` shows the last
// window and the prompt; on a failure the error text stands blinking in a window of its
// own. Either waits for Enter (not when the program is stopping), then every window of the
// action is closed, the last first.
void FinishInteractive(WriterView& view, ActionWindows& windows, const WriteOutcome& outcome,
                       const std::function<void()>& written);

// A batch log line: the text centred on the row in attribute 7, cut at column 80.
void ShowBatchLine(TextScreen& screen, std::string_view text, int row);
// A text on one row from the column on, attribute 7, cut at column 80.
void ShowBatchText(TextScreen& screen, std::string_view text, int row, int column);
// Columns 1 to 80 of the row cleared in attribute 7.
void ClearBatchLine(TextScreen& screen, int row);

}  // namespace catalox
