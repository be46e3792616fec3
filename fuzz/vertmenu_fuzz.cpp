// The vertical menu driven by arbitrary keys on the scripted host: arbitrary lists (separators and
// empty items included), widths, places and first choices, used modally or by polling.
//
// Checked: the screen under the menu is exactly as it was once the menu is removed; while
// the box is shown the choice is an item of the list and in view, and the bar and the cursor
// stand on it inside the box.
#include <optional>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "support/scripted_host.h"
#include "model/text_screen.h"
#include "ui/vertical_menu.h"

namespace catalox::fuzz {
namespace {

void FillScreen(TextScreen& screen) {
  for (int i = 0; i < kScreenCells; ++i)
    screen.cells[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i % 253 + 2),
                                                 static_cast<std::uint8_t>(i % 5 + 1)};
}

std::vector<std::string> ItemsFrom(InputBytes& input) {
  std::vector<std::string> items(static_cast<std::size_t>(input.Between(1, 40)));
  for (std::string& item : items) {
    const std::uint8_t length = input.Byte();
    item = length % 16 == 15 ? std::string("-") : std::string(input.Take(length % 24));
  }
  return items;
}

// While the box is shown: the choice in the list and in view, the bar and cursor on it.
void CheckShownBox(const VerticalMenu& menu, const TextScreen& screen) {
  const MenuBox& b = menu.Box();
  const int choice = menu.Choice();
  Check(choice >= 1 && choice <= b.count, "the choice is an item of the list");
  Check(b.offset >= 0 && b.offset <= b.count - b.visible, "the list is scrolled within its items");
  Check(choice > b.offset && choice <= b.offset + b.visible, "the choice is in view");
  const int row = b.top + choice - b.offset - 1;
  Check(b.barRow == row, "the bar stands on the choice");
  Check(screen.cursor.row == row && screen.cursor.column == b.left + 2, "the cursor is on the bar");
  Check(b.top >= 2 && b.last <= kScreenRows - 1 && b.right <= kScreenColumns,
        "the box lies on the screen");
}

void RunModal(VerticalMenu& menu, TextScreen& screen, int choice) {
  const TextScreen before = screen;
  const std::optional<int> picked = menu.Pick(choice);
  Check(screen.cells == before.cells, "a modal menu puts back the screen under it");
  if (picked) Check(*picked >= 1 && *picked <= menu.Box().count, "the choice is an item");
}

// Draws, then one poll per key (after a redraw, or after the caller moved the choice, now
// and then), then removes the box.
void RunPolling(VerticalMenu& menu, TextScreen& screen, int choice, InputBytes& input,
                std::size_t calls) {
  const TextScreen before = screen;
  if (!menu.Draw(choice)) {
    Check(screen.cells == before.cells, "a menu that cannot be shown draws nothing");
    return;
  }
  MenuState state = MenuState::Open;
  for (std::size_t i = 0; i < calls && state == MenuState::Open; ++i) {
    CheckShownBox(menu, screen);
    const std::uint8_t how = input.Byte();
    if (how % 8 == 4) menu.SetChoice(input.Between(-1, 42));
    if (how % 4 == 0) menu.Redraw();
    state = menu.Poll();
  }
  if (state == MenuState::Open) CheckShownBox(menu, screen);
  menu.Remove();
  Check(!menu.Shown(), "the box is removed");
  Check(screen.cells == before.cells, "removing the box puts back the screen under it");
}

}  // namespace
}  // namespace catalox::fuzz

// Input: flags, width, cursor row and column, lowest row, first choice, three colours, the
// items (a length byte and the text each), a count of choice bytes and those bytes (polling
// only), then the keys.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace catalox;
  using namespace catalox::fuzz;
  InputBytes input(data, size);
  const std::uint8_t flags = input.Byte();
  const int width = input.Between(-1, 80);
  const int row = input.Between(1, 25);
  const int column = input.Between(1, 80);
  const int lowestRow = input.Between(-1, 26);
  const int choice = input.Between(-1, 42);
  const ColourScheme colours{input.Byte(), input.Byte(), input.Byte()};
  const std::vector<std::string> items = ItemsFrom(input);
  const std::string_view steering = input.Take(input.Between(0, 63));
  const std::vector<std::string> keys = KeysFromBytes(input.Rest());

  TextScreen screen;
  FillScreen(screen);
  MoveCursor(screen, row, column);
  ScriptedHost host;
  host.SetIdleLimit(1);  // out of keys: the host asks to stop, which the menu takes as Esc
  host.QueueKeys(keys);
  VerticalMenu menu(screen, host, items, width, colours, lowestRow);
  if (flags & 1) {
    InputBytes choices(reinterpret_cast<const std::uint8_t*>(steering.data()), steering.size());
    RunPolling(menu, screen, choice, choices, keys.size());
  } else {
    RunModal(menu, screen, choice);
  }
  return 0;
}
