// VERTMENU: a pick-list menu in a double-line box with a drop shadow. A highlight bar moves
// over the items with the arrows, Home, End, PgUp, PgDn and first letters; Enter or Esc ends
// the pick. Lists longer than the room below the box's top scroll inside it, with arrows and
// a position marker on the right-hand frame. The cells under the box are saved when it is
// drawn and put back when it is removed.
#pragma once

#include <string>
#include <vector>

#include "model/host.h"
#include "model/text_screen.h"
#include "ui/colour_scheme.h"

namespace catalox {

// The action argument: what the caller asks for, and on return what state the menu is in.
inline constexpr int kMenuModal = 0;   // draw, loop until Enter or Esc, remove the box
inline constexpr int kMenuDraw = 1;    // draw the box, then handle at most one key
inline constexpr int kMenuRedraw = 2;  // box shown: redraw items and bar, at most one key
inline constexpr int kMenuPoll = 3;    // box shown: handle at most one key
inline constexpr int kMenuChosen = 4;  // set after Enter or Esc; passed back in it draws anew
inline constexpr int kMenuRemove = 5;  // put back the screen under the box

// The menu's layout and saved cells, kept between calls. The caller owns one for the whole
// program (so only one menu is open at a time) and passes it to every call.
struct VertMenuState {
  int top = 0;      // row of the first item row (the top frame is the row above)
  int left = 0;     // column of the left frame
  int right = 0;    // column of the right frame
  int last = 0;     // row of the last visible item
  int visible = 0;  // item rows in the box
  int n = 0;        // items in the list
  int width = 0;    // width of the item text column
  int offset = 0;   // items scrolled off the top
  bool scrolling = false;
  int barRow = 0;     // row of the highlight bar, 0 before the first highlight
  int markerRow = 0;  // row of the scroll marker, 0 before the first marker
  bool boxShown = false;  // the box is on the screen and `saved` holds what lies under it
  Rect savedRect{0, 0, 0, 0};
  CellBuffer saved;
};

// Shows or drives the menu. items[0] is item 1; an item "-" is a separator and is replaced
// in the caller's array by a line of width "─". choice is the highlighted item (0 or out of
// range: item 1). The box's top-left corner goes at the cursor; its bottom frame stays on or
// above maxRow (0: row 24), which is written back as used. key gets the last key read (""
// when none was waiting). A request the menu cannot carry out (no box shown for actions
// 2, 3, 5; an empty list; a separator as first or last item; a box that does not fit the
// screen) changes nothing. When the host asks the program to stop, the menu acts as on Esc.
void VERTMENU(VertMenuState& state, TextScreen& screen, Host& host, std::vector<std::string>& items,
              int& choice, int width, int& maxRow, std::string& key, int& action,
              const ColourScheme& colours);

}  // namespace catalox
