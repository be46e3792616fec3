// What every interactive screen shares besides its status row: a text kept on its row, the
// waits for the operator's key, and the small framed message windows.
#pragma once

#include <string_view>
#include <vector>

#include "model/host.h"
#include "model/text_screen.h"
#include "ui/colour_scheme.h"
#include "ui/window_stack.h"

namespace catalox {

// A text written from the column on (column 1 when it is less), cut at the row's end so that
// it never runs on to the next row.
void PrintOnRow(TextScreen& screen, std::string_view text, int row, int column, int colour);

// Reads keys until the given one; every other key is taken and ignored. Returns at once
// without a keyboard, and as soon as the program is asked to end.
void WaitForKey(Host& host, std::string_view key);
void WaitForEnter(Host& host);

// Opens the window over rect in the frame colour and writes the text on the row below its
// top, two columns right of its left frame, in the text colour; the window closes with the
// object returned. A rectangle that reaches past the screen's sides is moved and cut to lie
// on it, and the text is cut before the right frame.
[[nodiscard]] ScopedWindow ShowMessageWindow(WindowStack& windows, TextScreen& screen, int window,
                                             Rect rect, MessageColours colours, std::string_view text);

// The three rows from `top` centred on a text: columns CentreColumn(text) to that plus the
// text's length plus 3, so that the text stands two columns inside the frame.
Rect MessageBox(int top, std::string_view text);

// An error window: the message box from `top` in the error colours.
[[nodiscard]] ScopedWindow ShowErrorWindow(WindowStack& windows, TextScreen& screen, int window,
                                           int top, std::string_view text);

// The message windows of an action: each opens in the window after the one before (the
// first in kMessageWindow), and all close together, the last first, when the action is
// done or the object goes.
class MessageWindows {
 public:
  MessageWindows(WindowStack& windows, TextScreen& screen) : windows_(windows), screen_(screen) {}
  ~MessageWindows() { CloseAll(); }
  MessageWindows(const MessageWindows&) = delete;
  MessageWindows& operator=(const MessageWindows&) = delete;

  void Show(Rect rect, MessageColours colours, std::string_view text);
  // The message box from `top`, centred on its text.
  void Show(int top, MessageColours colours, std::string_view text) {
    Show(MessageBox(top, text), colours, text);
  }
  void CloseAll();

 private:
  WindowStack& windows_;
  TextScreen& screen_;
  std::vector<ScopedWindow> open_;
};

}  // namespace catalox
