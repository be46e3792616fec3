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

// The items as the box shows them: every separator a line, so that none can be chosen. A
// width that no box can have leaves them as they are; such a menu is never drawn.
std::vector<std::string> ItemsAsDrawn(const std::vector<std::string>& items, int width) {
  std::vector<std::string> drawn = items;
  if (width < 1 || width > kScreenColumns) return drawn;
  const std::string line(static_cast<std::size_t>(width), kSeparatorLine);
  for (std::string& item : drawn)
    if (item == "-") item = line;
  return drawn;
}

// The frame colour with foreground and background exchanged.
int ReverseColour(int frameColour) {
  const int c = frameColour & 0xFF;
  return (c % 8) * 16 + c / 16;
}

bool MatchesLetter(const std::string& item, char upper, char lower) {
  return !item.empty() && (item[0] == upper || item[0] == lower);
}

}  // namespace

VerticalMenu::VerticalMenu(TextScreen& screen, Host& host, const std::vector<std::string>& items,
                           int width, const ColourScheme& colours, int lowestRow)
    : screen_(screen),
      host_(host),
      items_(ItemsAsDrawn(items, width)),
      width_(width),
      colours_(colours),
      lowestRow_(std::min(lowestRow, kLowestMenuRow)) {}

// Item i (1-based), or an empty text when the list has no such item.
const std::string& VerticalMenu::ItemAt(int i) const {
  static const std::string kNone;
  if (i < 1 || static_cast<std::size_t>(i) > items_.size()) return kNone;
  return items_[static_cast<std::size_t>(i - 1)];
}

// Works out the box for the list at the cursor. False, with the box untouched, when it
// cannot be shown: no items, a separator at either end, a width or position that puts the
// frame off the screen, or no item row above the lowest row.
bool VerticalMenu::LayOut() {
  const int n = LastNonEmpty(items_);
  if (n < 1 || IsSeparator(ItemAt(1)) || IsSeparator(ItemAt(n))) return false;
  const int left = CursorColumn(screen_);
  const int top = CursorRow(screen_) + 1;
  if (width_ < 1 || width_ > kScreenColumns || left < 1 || left + width_ + 3 > kScreenColumns ||
      top < 2)
    return false;
  const bool scrolling = top + n - 1 >= lowestRow_;
  const int last = scrolling ? lowestRow_ - 1 : top + n - 1;
  if (last < top) return false;
  box_.count = n;
  box_.top = top;
  box_.left = left;
  box_.right = left + width_ + 3;
  box_.last = last;
  box_.visible = last - top + 1;
  box_.width = width_;
  box_.scrolling = scrolling;
  return true;
}

namespace {

void PaintBar(const MenuBox& b, TextScreen& screen, int row, int colour) {
  PaintRegion(screen, {row, b.left + 1, row, b.left + b.width + 2}, colour);
}

bool InView(const MenuBox& b, int choice) {
  return choice > b.offset && choice <= b.offset + b.visible;
}

}  // namespace

// Moves the bar (and, in a scrolling list, the marker) to the choice; the cursor follows.
void VerticalMenu::Highlight() {
  MenuBox& b = box_;
  const int row = b.top + choice_ - b.offset - 1;
  if (b.barRow > 0 && b.barRow != row) PaintBar(b, screen_, b.barRow, colours_.itemColour);
  PaintBar(b, screen_, row, colours_.barColour);
  b.barRow = row;
  // The marker travels between the arrows, so it needs a row between them.
  if (b.scrolling && b.visible >= 3) {
    const std::int32_t step = static_cast<std::int32_t>(choice_) * (b.visible - 3) / (b.count - 1);
    const int marker = b.top + 1 + static_cast<int>(step);
    if (marker != b.markerRow) {
      if (b.markerRow != 0)
        PrintAt(screen_, std::string(1, kScrollShade), b.markerRow, b.right,
                ReverseColour(colours_.frameColour));
      PrintAt(screen_, std::string(1, kMarker), marker, b.right, colours_.frameColour);
      b.markerRow = marker;
    }
  }
  MoveCursor(screen_, row, b.left + 2);
}

// Scrolls the window to the choice if need be and rewrites the item texts; attributes stay,
// so the bar stays where it is until Highlight moves it.
void VerticalMenu::ScrollTo() {
  MenuBox& b = box_;
  if (choice_ <= b.offset) b.offset = choice_ - 1;
  if (choice_ > b.offset + b.visible) b.offset = choice_ - b.visible;
  MoveCursor(screen_, b.top, b.left + 2);
  PrintColumn(screen_, items_, static_cast<std::size_t>(b.offset), b.visible, 1, b.width,
              keepAttribute);
}

void VerticalMenu::DrawItemRow(int row) {
  const MenuBox& b = box_;
  const int item = b.offset + row - b.top + 1;
  PrintAt(screen_, "\xBA ", row, b.left, colours_.frameColour);
  PrintAt(screen_, FixedWidth(ItemAt(item), static_cast<std::size_t>(b.width + 1)), row,
          b.left + 2, colours_.itemColour);
  if (!b.scrolling) {
    PrintAt(screen_, "\xBA", row, b.right, colours_.frameColour);
    return;
  }
  char edge = kScrollShade;
  if (row == b.top) edge = kUpArrow;
  if (row == b.last) edge = kDownArrow;
  PrintAt(screen_, std::string(1, edge), row, b.right, ReverseColour(colours_.frameColour));
}

// Saves the cells under the box and its shadow, then draws frame, items, scroll bar and
// shadow.
void VerticalMenu::DrawBox() {
  MenuBox& b = box_;
  if (choice_ < 1 || choice_ > b.count) choice_ = 1;
  b.offset = choice_ > b.visible ? choice_ - b.visible : 0;
  savedRect_ = {b.top - 1, b.left, b.last + 2, b.right + 2};
  SaveRegion(screen_, savedRect_, saved_);
  shown_ = true;
  const std::string rule(static_cast<std::size_t>(b.width + 2), '\xCD');
  PrintAt(screen_, "\xC9" + rule + "\xBB", b.top - 1, b.left, colours_.frameColour);
  for (int row = b.top; row <= b.last; ++row) DrawItemRow(row);
  PrintAt(screen_, "\xC8" + rule + "\xBC", b.last + 1, b.left, colours_.frameColour);
  PaintRegion(screen_, {b.top, b.right + 1, b.last + 1, b.right + 2}, kShadowColour);
  PaintRegion(screen_, {b.last + 2, b.left + 2, b.last + 2, b.right + 2}, kShadowColour);
  b.barRow = 0;
  b.markerRow = 0;
}

// The caller may have changed the choice between two polling calls: keep it on the list and
// in the window, and the bar on it, so that the bar never leaves the box.
void VerticalMenu::KeepChoiceInBox() {
  if (choice_ < 1 || choice_ > box_.count) choice_ = 1;
  if (!InView(box_, choice_)) ScrollTo();
  if (box_.barRow != box_.top + choice_ - box_.offset - 1) Highlight();
}

// The next item after the choice that starts with the letter, in either case, going round
// to the top of the list once.
void VerticalMenu::SearchFirstLetter(char letter) {
  const char upper = (letter >= 'a' && letter <= 'z') ? static_cast<char>(letter - 32) : letter;
  const char lower = (letter >= 'A' && letter <= 'Z') ? static_cast<char>(letter + 32) : letter;
  auto find = [&](int from, int to) {
    for (int i = from; i <= to; ++i)
      if (MatchesLetter(ItemAt(i), upper, lower)) return i;
    return 0;
  };
  const int start = choice_ < box_.count ? choice_ + 1 : 1;
  int found = find(start, box_.count);
  if (found == 0 && start > 1) found = find(1, start - 1);
  if (found != 0) {
    choice_ = found;
    if (!InView(box_, choice_)) ScrollTo();
  }
  Highlight();
}

// The nearest item in direction step (-1 or +1) that is not a separator; 0 when none is.
int VerticalMenu::NextSelectable(int step) const {
  for (int i = choice_ + step; i >= 1 && i <= box_.count; i += step)
    if (!IsSeparator(ItemAt(i))) return i;
  return 0;
}

void VerticalMenu::MoveByArrow(int step) {
  const int next = NextSelectable(step);
  if (next != 0) {
    choice_ = next;
    ScrollTo();
    Highlight();
    return;
  }
  const bool atEnd = step < 0 ? choice_ == 1 : choice_ == box_.count;
  if (atEnd && !box_.scrolling) {
    choice_ = step < 0 ? box_.count : 1;
    Highlight();
  }
}

// Scrolls to the given offset and takes the item that lands under the bar.
void VerticalMenu::ScrollPage(int offset) {
  box_.offset = offset;
  choice_ = box_.barRow - box_.top + box_.offset + 1;
  ScrollTo();
  Highlight();
}

void VerticalMenu::Jump(int target) {
  choice_ = target;
  box_.offset = target == 1 ? 0 : box_.count - box_.visible;
  ScrollTo();
  Highlight();
}

void VerticalMenu::HandleExtendedKey(unsigned char scanCode) {
  const MenuBox& b = box_;
  switch (scanCode) {
    case keys::scan::Up: MoveByArrow(-1); break;
    case keys::scan::Down: MoveByArrow(+1); break;
    case keys::scan::PgUp:
      if (b.offset > 0) ScrollPage(b.offset > b.visible ? b.offset - b.visible : 0);
      break;
    case keys::scan::PgDn:
      ScrollPage(2 * b.visible + b.offset < b.count ? b.offset + b.visible : b.count - b.visible);
      break;
    case keys::scan::Home: Jump(1); break;
    case keys::scan::End: Jump(b.count); break;
    default: Highlight(); break;
  }
}

// Handles one key other than Enter and Esc.
void VerticalMenu::HandleKey(const std::string& key) {
  if (keys::IsExtended(key)) {
    HandleExtendedKey(keys::ScanCode(key));
    return;
  }
  if (key.size() == 1 && key[0] >= '!' && key[0] <= 'z') SearchFirstLetter(key[0]);
}

std::optional<int> VerticalMenu::Pick(int choice) {
  if (!Draw(choice)) return std::nullopt;
  for (;;) {
    std::string key = host_.ReadKey();
    if (key.empty() && host_.StopRequested()) key = keys::Esc;
    if (key.empty()) continue;
    if (key == keys::Enter || key == keys::Esc) {
      Remove();
      ShowCursor(screen_, true);
      return key == keys::Enter ? std::optional<int>(choice_) : std::nullopt;
    }
    HandleKey(key);
  }
}

bool VerticalMenu::Draw(int choice) {
  choice_ = choice;
  if (!LayOut()) return false;
  DrawBox();
  Highlight();
  return true;
}

MenuState VerticalMenu::Poll() {
  if (!shown_) return MenuState::Open;
  KeepChoiceInBox();
  std::string key = host_.ReadKey();
  if (key.empty() && host_.StopRequested()) key = keys::Esc;
  if (key.empty()) return MenuState::Open;
  if (key == keys::Enter || key == keys::Esc) {
    ShowCursor(screen_, true);
    return key == keys::Enter ? MenuState::Chosen : MenuState::Escaped;
  }
  HandleKey(key);
  return MenuState::Open;
}

void VerticalMenu::Redraw() {
  if (!shown_) return;
  KeepChoiceInBox();
  ScrollTo();
  Highlight();
}

void VerticalMenu::Remove() {
  if (!shown_) return;
  RestoreRegion(screen_, savedRect_, saved_);
  saved_.clear();
  shown_ = false;
}

}  // namespace catalox
