// What every interactive screen shares: the texts of the status row, the key help, the waits
// for the operator's key, and the small framed message windows.
#pragma once

#include <string>
#include <string_view>

#include "model/host.h"
#include "model/text_screen.h"
#include "ui/colour_scheme.h"
#include "ui/window_stack.h"

namespace catalox {

// Row 25: columns 1 to clearTo cleared to blanks in the status colour, then the text from
// column 1 in the same attribute, cut at the row's end.
void ShowStatusText(TextScreen& screen, std::string_view text, int clearTo = kScreenColumns);
// The same with "Press <Enter> to continue...".
void ShowEnterPrompt(TextScreen& screen, int clearTo = kScreenColumns);

// A text written from the column on (column 1 when it is less), cut at the row's end so that
// it never runs on to the next row.
void PrintOnRow(TextScreen& screen, std::string_view text, int row, int column, int colour);

// "[↑][↓] Moves Hilite": the 19-character key help of the menus, and its place on row 25
// (column 61, the status colour).
std::string KeyHelpText();
void ShowKeyHelp(TextScreen& screen);

// Reads keys until the given one; every other key is taken and ignored. Returns at once
// without a keyboard, and as soon as the program is asked to end.
void WaitForKey(Host& host, std::string_view key);
void WaitForEnter(Host& host);

// Opens the window over rect in frameColour and writes the text on the row below its top,
// two columns right of its left frame, in textColour. A rectangle that reaches past the
// screen's sides is moved and cut to lie on it, and the text is cut before the right frame.
void ShowMessageWindow(WindowStack& windows, TextScreen& screen, int window, Rect rect,
                       int frameColour, std::string_view text, int textColour);

// The three rows from `top` centred on a text: columns CentreColumn(text) to that plus the
// text's length plus 3, so that the text stands two columns inside the frame.
Rect MessageBox(int top, std::string_view text);

// An error window: the message box from `top` in the error colours.
void ShowErrorWindow(WindowStack& windows, TextScreen& screen, int window, int top,
                     std::string_view text);

}  // namespace catalox
