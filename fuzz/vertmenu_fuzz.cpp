// VERTMENU driven by arbitrary keys on the scripted host: arbitrary lists (separators and
// empty items included), widths, places and first choices, used modally or by polling.
//
// Checked: the screen under the menu is exactly as it was once the menu is removed; while
// the box is shown the choice is an item of the list and in view, and the bar and the cursor
// stand on it inside the box; separators become lines and no other item is changed.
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

void CheckItems(const std::vector<std::string>& before, const std::vector<std::string>& after,
                int width) {
  Check(before.size() == after.size(), "the list keeps its length");
  const std::string rule(static_cast<std::size_t>(width > 0 ? width : 0), '\xC4');
  for (std::size_t i = 0; i < before.size(); ++i) {
    const bool line = before[i] == "-" && after[i] == rule;
    Check(after[i] == before[i] || line, "only separators are changed, into lines");
  }
}

// While the box is shown: the choice in the list and in view, the bar and cursor on it.
void CheckShownBox(const VertMenuState& s, const TextScreen& screen, int choice) {
  Check(choice >= 1 && choice <= s.n, "the choice is an item of the list");
  Check(s.offset >= 0 && s.offset <= s.n - s.visible, "the list is scrolled within its items");
  Check(choice > s.offset && choice <= s.offset + s.visible, "the choice is in view");
  const int row = s.top + choice - s.offset - 1;
  Check(s.barRow == row, "the bar stands on the choice");
  Check(screen.cursor.row == row && screen.cursor.column == s.left + 2, "the cursor is on the bar");
  Check(s.top >= 2 && s.last <= kScreenRows - 1 && s.right <= kScreenColumns,
        "the box lies on the screen");
}

struct MenuRun {
  VertMenuState state;
  TextScreen screen;
  std::vector<std::string> items;
  int choice = 0;
  int width = 0;
  int maxRow = 0;
  ColourScheme colours;
};

void RunModal(MenuRun& run, ScriptedHost& host) {
  const TextScreen before = run.screen;
  std::string key;
  int action = kMenuModal;
  VERTMENU(run.state, run.screen, host, run.items, run.choice, run.width, run.maxRow, key, action,
           run.colours);
  Check(run.screen.cells == before.cells, "a modal menu puts back the screen under it");
  if (!key.empty()) Check(run.choice >= 1 && run.choice <= run.state.n, "the choice is an item");
}

// Draws, then one call per key (a poll, or a redraw after the caller moved the choice),
// then removes the box.
void RunPolling(MenuRun& run, ScriptedHost& host, InputBytes& input, std::size_t calls) {
  const TextScreen before = run.screen;
  std::string key;
  int action = kMenuDraw;
  VERTMENU(run.state, run.screen, host, run.items, run.choice, run.width, run.maxRow, key, action,
           run.colours);
  if (!run.state.boxShown) {
    Check(run.screen.cells == before.cells, "a menu that cannot be shown draws nothing");
    return;
  }
  for (std::size_t i = 0; i < calls && action != kMenuChosen; ++i) {
    CheckShownBox(run.state, run.screen, run.choice);
    const std::uint8_t how = input.Byte();
    action = how % 4 == 0 ? kMenuRedraw : kMenuPoll;
    if (how % 8 == 4) run.choice = input.Between(-1, 42);
    VERTMENU(run.state, run.screen, host, run.items, run.choice, run.width, run.maxRow, key,
             action, run.colours);
  }
  if (action != kMenuChosen) CheckShownBox(run.state, run.screen, run.choice);
  action = kMenuRemove;
  VERTMENU(run.state, run.screen, host, run.items, run.choice, run.width, run.maxRow, key, action,
           run.colours);
  Check(!run.state.boxShown, "the box is removed");
  Check(run.screen.cells == before.cells, "removing the box puts back the screen under it");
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
  MenuRun run;
  const std::uint8_t flags = input.Byte();
  run.width = input.Between(-1, 80);
  const int row = input.Between(1, 25);
  const int column = input.Between(1, 80);
  run.maxRow = input.Between(-1, 26);
  run.choice = input.Between(-1, 42);
  run.colours = {input.Byte(), input.Byte(), input.Byte()};
  run.items = ItemsFrom(input);
  const std::string_view steering = input.Take(input.Between(0, 63));
  const std::vector<std::string> keys = KeysFromBytes(input.Rest());

  FillScreen(run.screen);
  MoveCursor(run.screen, row, column);
  ScriptedHost host;
  host.SetIdleLimit(1);  // out of keys: the host asks to stop, which the menu takes as Esc
  host.QueueKeys(keys);
  const std::vector<std::string> itemsBefore = run.items;
  if (flags & 1) {
    InputBytes choices(reinterpret_cast<const std::uint8_t*>(steering.data()), steering.size());
    RunPolling(run, host, choices, keys.size());
  } else {
    RunModal(run, host);
  }
  CheckItems(itemsBefore, run.items, run.width);
  return 0;
}
