// A pick-list menu in a double-line box with a drop shadow. A highlight bar moves over the
// items with the arrows, Home, End, PgUp, PgDn and first letters; Enter or Esc ends the pick.
// Lists longer than the room below the box's top scroll inside it, with arrows and a
// position marker on the right-hand frame. The cells under the box are saved when it is
// drawn and put back when it is removed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/host.h"
#include "model/text_screen.h"
#include "ui/colour_scheme.h"

namespace catalox {

// The lowest row a menu's bottom frame may stand on.
inline constexpr int kLowestMenuRow = kScreenRows - 1;

// Where a polled menu stands after a call.
enum class MenuState { Open, Chosen, Escaped };

// Where the box stands on the screen while it is shown.
struct MenuBox {
  int top = 0;      // row of the first item row (the top frame is the row above)
  int left = 0;     // column of the left frame
  int right = 0;    // column of the right frame
  int last = 0;     // row of the last visible item
  int visible = 0;  // item rows in the box
  int count = 0;    // items in the list
  int width = 0;    // width of the item text column
  int offset = 0;   // items scrolled off the top
  bool scrolling = false;
  int barRow = 0;     // row of the highlight bar, 0 before the first highlight
  int markerRow = 0;  // row of the scroll marker, 0 before the first marker
};

class VerticalMenu {
 public:
  // items[0] is item 1; an item "-" is a separator, drawn as a line of width "─" that can
  // never be chosen. The box's bottom frame stays on or above lowestRow (at most row 24).
  VerticalMenu(TextScreen& screen, Host& host, const std::vector<std::string>& items, int width,
               const ColourScheme& colours, int lowestRow = kLowestMenuRow);

  // Modal use: draws the box at the cursor with the bar on `choice` (0 or out of range: item
  // 1), reads keys until Enter or Esc and removes the box. The chosen item on Enter; nothing
  // on Esc, on a stop request, or when the menu cannot be shown (an empty list, a separator
  // as first or last item, a box that does not fit the screen).
  std::optional<int> Pick(int choice);

  // Polling use. Draw puts the box at the cursor with the bar on `choice`; false, with
  // nothing drawn, when the menu cannot be shown. A box still on the screen from an earlier
  // Draw is forgotten, not removed.
  bool Draw(int choice);
  // Handles at most one key (none when none is waiting). A stop request acts as Esc.
  MenuState Poll();
  // Rewrites the item texts and the bar, for a caller that moved the choice.
  void Redraw();
  // Puts back the screen under the box.
  void Remove();
  // Polling calls without a box on the screen change nothing.
  bool Shown() const { return shown_; }

  // The highlighted item (the one asked for, unchanged, while no box could be drawn). A
  // choice set between polls is kept on the list and in view.
  int Choice() const { return choice_; }
  void SetChoice(int choice) { choice_ = choice; }
  const MenuBox& Box() const { return box_; }

 private:
  bool LayOut();
  void DrawBox();
  void Highlight();
  void ScrollTo();
  void DrawItemRow(int row);
  void KeepChoiceInBox();
  void HandleKey(const std::string& key);
  void HandleExtendedKey(unsigned char scanCode);
  void SearchFirstLetter(char letter);
  int NextSelectable(int step) const;
  void MoveByArrow(int step);
  void ScrollPage(int offset);
  void Jump(int target);
  const std::string& ItemAt(int i) const;

  TextScreen& screen_;
  Host& host_;
  std::vector<std::string> items_;  // as drawn: separators are lines
  int width_;
  ColourScheme colours_;
  int lowestRow_;
  int choice_ = 0;
  MenuBox box_;
  bool shown_ = false;  // the box is on the screen and saved_ holds what lies under it
  Rect savedRect_{0, 0, 0, 0};
  CellBuffer saved_;
};

}  // namespace catalox
