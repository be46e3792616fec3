// The screen work that the writers' interactive presentations share: the completion
// windows of the bulletins and the end of an action. The message windows, the status row
// and the wait for Enter are those of every screen (ui/prompts.h, ui/status_rows.h).
#pragma once

#include <functional>

#include "output/writers.h"
#include "ui/prompts.h"

namespace catalox {

// The two completion windows of the bulletin writers (the third and fourth of the action).
void ShowAsciiWritten(MessageWindows& windows);
void ShowAnsiWritten(MessageWindows& windows);

// The end of an interactive action. When the files were written, `written` shows the last
// window and the prompt; on a failure the error text stands blinking in a window of its
// own. Either waits for Enter (not when the program is stopping), then every window of the
// action is closed, the last first.
void FinishInteractive(WriterView& view, MessageWindows& windows, const WriteOutcome& outcome,
                       const std::function<void()>& written);

}  // namespace catalox
