#include "ui/vertical_menu.h"

#include <algorithm>
#include <cstdint>

#include "model/keys.h"
#include "model/text_layout.h"

namespace catalox {
namespace {

constexpr char kSeparatorLine = '\xC4';  // ─
constexpr char kUpArrow = '\x18';
constexpr char kDownArrow = '\x19';
constexpr char kScrollShade = '\xB2';  // ▓
constexpr char kMarker = '\x08';       // ◘
constexpr int kShadowColour = 8;
constexpr int kLastMenuRow = kScreenRows - 1;

// Item i (1-based), or an empty text when the caller's array has no such item.
const std::string& ItemAt(const std::vector<std::string>& items, int i) {
  static const std::string kNone;
  if (i < 1 || static_cast<std::size_t>(i) > items.size()) return kNone;
  return items[static_cast<std::size_t>(i - 1)];
}

// The number (1-based) of the last item with text; 0 when every item is empty.
int LastNonEmpty(const std::vector<std::string>& items) {
  for (std::size_t k = items.size(); k >= 1; --k) {
    if (!items[k - 1].empty()) return static_cast<int>(k);
  }
  return 0;
}

bool IsSeparator(const std::string& item) {
  return item == "-" || (!item.empty() && item[0] == kSeparatorLine);
}

// The frame colour with foreground and background exchanged.
int ReverseColour(int frameColour) {
  const int c = frameColour & 0xFF;
  return (c % 8) * 16 + c / 16;
}

// Works out the box for the list at the cursor. False, with the state untouched, when it
// cannot be shown: no items, a separator at either end, a width or position that puts the
// frame off the screen, or no item row above maxRow.
bool LayOut(VertMenuState& s, const TextScreen& screen, const std::vector<std::string>& items,
            int width, int maxRow) {
  const int n = LastNonEmpty(items);
  if (n < 1 || IsSeparator(ItemAt(items, 1)) || IsSeparator(ItemAt(items, n))) return false;
  const int left = CursorColumn(screen);
  const int top = CursorRow(screen) + 1;
  if (width < 1 || width > kScreenColumns || left < 1 || left + width + 3 > kScreenColumns ||
      top < 2)
    return false;
  const bool scrolling = top + n - 1 >= maxRow;
  const int last = scrolling ? maxRow - 1 : top + n - 1;
  if (last < top) return false;
  s.n = n;
  s.top = top;
  s.left = left;
  s.right = left + width + 3;
  s.last = last;
  s.visible = last - top + 1;
  s.width = width;
  s.scrolling = scrolling;
  return true;
}

void PaintBar(const VertMenuState& s, TextScreen& screen, int row, int colour) {
  PaintRegion(screen, {row, s.left + 1, row, s.left + s.width + 2}, colour);
}

// Moves the bar (and, in a scrolling list, the marker) to the choice; the cursor follows.
void Highlight(VertMenuState& s, TextScreen& screen, int choice, const ColourScheme& colours) {
  const int row = s.top + choice - s.offset - 1;
  if (s.barRow > 0 && s.barRow != row) PaintBar(s, screen, s.barRow, colours.itemColour);
  PaintBar(s, screen, row, colours.barColour);
  s.barRow = row;
  // The marker travels between the arrows, so it needs a row between them.
  if (s.scrolling && s.visible >= 3) {
    const std::int32_t step = static_cast<std::int32_t>(choice) * (s.visible - 3) / (s.n - 1);
    const int marker = s.top + 1 + static_cast<int>(step);
    if (marker != s.markerRow) {
      if (s.markerRow != 0)
        PrintAt(screen, std::string(1, kScrollShade), s.markerRow, s.right,
                ReverseColour(colours.frameColour));
      PrintAt(screen, std::string(1, kMarker), marker, s.right, colours.frameColour);
      s.markerRow = marker;
    }
  }
  MoveCursor(screen, row, s.left + 2);
}

bool InView(const VertMenuState& s, int choice) {
  return choice > s.offset && choice <= s.offset + s.visible;
}

// Scrolls the window to the choice if need be and rewrites the item texts; attributes stay,
// so the bar stays where it is until Highlight moves it.
void Redraw(VertMenuState& s, TextScreen& screen, const std::vector<std::string>& items, int choice) {
  if (choice <= s.offset) s.offset = choice - 1;
  if (choice > s.offset + s.visible) s.offset = choice - s.visible;
  MoveCursor(screen, s.top, s.left + 2);
  PrintColumn(screen, items, static_cast<std::size_t>(s.offset), s.visible, 1, s.width, keepAttribute,
              activePage);
}

void DrawItemRow(const VertMenuState& s, TextScreen& screen, const std::vector<std::string>& items,
                 int row, const ColourScheme& colours) {
  const int item = s.offset + row - s.top + 1;
  PrintAt(screen, "\xBA ", row, s.left, colours.frameColour);
  PrintAt(screen, FixedWidth(ItemAt(items, item), static_cast<std::size_t>(s.width + 1)), row,
          s.left + 2, colours.itemColour);
  if (!s.scrolling) {
    PrintAt(screen, "\xBA", row, s.right, colours.frameColour);
    return;
  }
  char edge = kScrollShade;
  if (row == s.top) edge = kUpArrow;
  if (row == s.last) edge = kDownArrow;
  PrintAt(screen, std::string(1, edge), row, s.right, ReverseColour(colours.frameColour));
}

// Saves the cells under the box and its shadow, then draws frame, items, scroll bar and
// shadow. Every separator of the list becomes a line, so that none can ever be chosen.
void DrawMenu(VertMenuState& s, TextScreen& screen, std::vector<std::string>& items, int& choice,
              const ColourScheme& colours) {
  if (choice < 1 || choice > s.n) choice = 1;
  s.offset = choice > s.visible ? choice - s.visible : 0;
  for (int i = 1; i <= s.n; ++i)
    if (items[static_cast<std::size_t>(i - 1)] == "-")
      items[static_cast<std::size_t>(i - 1)] = std::string(static_cast<std::size_t>(s.width), kSeparatorLine);

  s.savedRect = {s.top - 1, s.left, s.last + 2, s.right + 2};
  SaveRegion(screen, s.savedRect, s.saved);
  s.boxShown = true;
  HideMouse();
  const std::string rule(static_cast<std::size_t>(s.width + 2), '\xCD');
  PrintAt(screen, "\xC9" + rule + "\xBB", s.top - 1, s.left, colours.frameColour);
  for (int row = s.top; row <= s.last; ++row) DrawItemRow(s, screen, items, row, colours);
  PrintAt(screen, "\xC8" + rule + "\xBC", s.last + 1, s.left, colours.frameColour);
  PaintRegion(screen, {s.top, s.right + 1, s.last + 1, s.right + 2}, kShadowColour);
  PaintRegion(screen, {s.last + 2, s.left + 2, s.last + 2, s.right + 2}, kShadowColour);
  ShowMouse();
  s.barRow = 0;
  s.markerRow = 0;
}

void RemoveBox(VertMenuState& s, TextScreen& screen) {
  RestoreRegion(screen, s.savedRect, s.saved);
  s.saved.clear();
  s.boxShown = false;
}

// The caller may have changed the choice between two polling calls: keep it on the list and
// in the window, and the bar on it, so that the bar never leaves the box.
void KeepChoiceInBox(VertMenuState& s, TextScreen& screen, const std::vector<std::string>& items,
                     int& choice, const ColourScheme& colours) {
  if (choice < 1 || choice > s.n) choice = 1;
  if (!InView(s, choice)) Redraw(s, screen, items, choice);
  if (s.barRow != s.top + choice - s.offset - 1) Highlight(s, screen, choice, colours);
}

bool MatchesLetter(const std::string& item, char upper, char lower) {
  return !item.empty() && (item[0] == upper || item[0] == lower);
}

int FindByLetter(const std::vector<std::string>& items, int from, int to, char upper, char lower) {
  for (int i = from; i <= to; ++i)
    if (MatchesLetter(ItemAt(items, i), upper, lower)) return i;
  return 0;
}

// The next item after the choice that starts with the letter, in either case, going round
// to the top of the list once.
void SearchFirstLetter(VertMenuState& s, TextScreen& screen, const std::vector<std::string>& items,
                       int& choice, char letter, const ColourScheme& colours) {
  const char upper = (letter >= 'a' && letter <= 'z') ? static_cast<char>(letter - 32) : letter;
  const char lower = (letter >= 'A' && letter <= 'Z') ? static_cast<char>(letter + 32) : letter;
  const int start = choice < s.n ? choice + 1 : 1;
  int found = FindByLetter(items, start, s.n, upper, lower);
  if (found == 0 && start > 1) found = FindByLetter(items, 1, start - 1, upper, lower);
  if (found != 0) {
    choice = found;
    if (!InView(s, choice)) Redraw(s, screen, items, choice);
  }
  Highlight(s, screen, choice, colours);
}

// The nearest item in direction step (-1 or +1) that is not a separator; 0 when none is.
int NextSelectable(const VertMenuState& s, const std::vector<std::string>& items, int choice, int step) {
  for (int i = choice + step; i >= 1 && i <= s.n; i += step)
    if (!IsSeparator(ItemAt(items, i))) return i;
  return 0;
}

void MoveByArrow(VertMenuState& s, TextScreen& screen, const std::vector<std::string>& items,
                 int& choice, int step, const ColourScheme& colours) {
  const int next = NextSelectable(s, items, choice, step);
  if (next != 0) {
    choice = next;
    Redraw(s, screen, items, choice);
    Highlight(s, screen, choice, colours);
    return;
  }
  const bool atEnd = step < 0 ? choice == 1 : choice == s.n;
  if (atEnd && !s.scrolling) {
    choice = step < 0 ? s.n : 1;
    Highlight(s, screen, choice, colours);
  }
}

// Scrolls to the given offset and takes the item that lands under the bar.
void ScrollPage(VertMenuState& s, TextScreen& screen, const std::vector<std::string>& items,
                int& choice, int offset, const ColourScheme& colours) {
  s.offset = offset;
  choice = s.barRow - s.top + s.offset + 1;
  Redraw(s, screen, items, choice);
  Highlight(s, screen, choice, colours);
}

void Jump(VertMenuState& s, TextScreen& screen, const std::vector<std::string>& items, int& choice,
          int target, const ColourScheme& colours) {
  choice = target;
  s.offset = target == 1 ? 0 : s.n - s.visible;
  Redraw(s, screen, items, choice);
  Highlight(s, screen, choice, colours);
}

void HandleExtendedKey(VertMenuState& s, TextScreen& screen, const std::vector<std::string>& items,
                       int& choice, unsigned char scanCode, const ColourScheme& colours) {
  switch (scanCode) {
    case 72: MoveByArrow(s, screen, items, choice, -1, colours); break;
    case 80: MoveByArrow(s, screen, items, choice, +1, colours); break;
    case 73:
      if (s.offset > 0)
        ScrollPage(s, screen, items, choice, s.offset > s.visible ? s.offset - s.visible : 0, colours);
      break;
    case 81:
      ScrollPage(s, screen, items, choice,
                 2 * s.visible + s.offset < s.n ? s.offset + s.visible : s.n - s.visible, colours);
      break;
    case 71: Jump(s, screen, items, choice, 1, colours); break;
    case 79: Jump(s, screen, items, choice, s.n, colours); break;
    default: Highlight(s, screen, choice, colours); break;
  }
}

// Handles one key other than Enter and Esc.
void HandleKey(VertMenuState& s, TextScreen& screen, const std::vector<std::string>& items,
               int& choice, const std::string& key, const ColourScheme& colours) {
  if (keys::IsExtended(key)) {
    HandleExtendedKey(s, screen, items, choice, static_cast<unsigned char>(key[1]), colours);
    return;
  }
  if (key.size() == 1 && key[0] >= '!' && key[0] <= 'z')
    SearchFirstLetter(s, screen, items, choice, key[0], colours);
}

// Reads keys: in modal use until Enter or Esc, otherwise at most one. Returns at once in
// polling use when no key is waiting.
void RunKeys(VertMenuState& s, TextScreen& screen, Host& host, const std::vector<std::string>& items,
             int& choice, std::string& key, int& action, const ColourScheme& colours) {
  const bool modal = action == kMenuModal;
  for (;;) {
    key = host.ReadKey();
    if (key.empty() && host.StopRequested()) key = keys::Esc;
    if (key.empty()) {
      if (modal) continue;
      return;
    }
    if (key == keys::Enter || key == keys::Esc) {
      if (modal) {
        RemoveBox(s, screen);
      } else {
        action = kMenuChosen;
      }
      ShowCursor(screen, true);
      return;
    }
    HandleKey(s, screen, items, choice, key, colours);
    if (!modal) return;
  }
}

}  // namespace

void VERTMENU(VertMenuState& state, TextScreen& screen, Host& host, std::vector<std::string>& items,
              int& choice, int width, int& maxRow, std::string& key, int& action,
              const ColourScheme& colours) {
  key.clear();
  if (action < kMenuModal || action > kMenuRemove) return;
  if (action == kMenuChosen) action = kMenuDraw;
  if (action == kMenuModal || action == kMenuDraw) {
    const int lowest = std::min(maxRow == 0 ? kLastMenuRow : maxRow, kLastMenuRow);
    if (!LayOut(state, screen, items, width, lowest)) return;
    // A box still on the screen from an earlier call is forgotten, not removed.
    maxRow = lowest;
    DrawMenu(state, screen, items, choice, colours);
    Highlight(state, screen, choice, colours);
  } else {
    if (!state.boxShown) return;
    if (action == kMenuRemove) {
      RemoveBox(state, screen);
      return;
    }
    KeepChoiceInBox(state, screen, items, choice, colours);
    if (action == kMenuRedraw) {
      Redraw(state, screen, items, choice);
      Highlight(state, screen, choice, colours);
    }
  }
  if (action != kMenuModal) action = kMenuPoll;
  RunKeys(state, screen, host, items, choice, key, action, colours);
}

}  // namespace catalox
