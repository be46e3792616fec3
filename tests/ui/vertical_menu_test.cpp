/*
 * Checks a vertical menu in its two ways of use: the modal call, which draws the box, reads keys
 * until one ends it and puts the screen back, and the polled one, where the caller draws, polls
 * for one key at a time and removes the box itself. MenuRun hands its choice to the menu before a
 * poll and reads it back afterwards. The main menu serves as a list with separators that fits its
 * window, forty plain items as one that scrolls. Items count from 1, and the box is drawn from the
 * cursor position, so the cursor is placed before drawing.
 */
#include "ui/vertical_menu.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "model/keys.h"
#include "model/screen_text.h"
#include "support/screen_cells.h"
#include "support/scripted_host.h"
#include "ui/main_menu.h"

namespace catalox {
namespace {

using testing::ShownCells;

const ColourScheme kColours{9, 15, 79};
// 9 is foreground 9 on background 0. Exchanged, the foreground is 0 and the three background bits
// keep 1 of the 9, which makes 1 * 16 + 0.
constexpr int kReverse = 16;  // frame colour 9 with foreground and background exchanged

std::vector<std::string> FortyItems() {
  std::vector<std::string> items;
  for (int i = 1; i <= 40; ++i) items.push_back("Item " + std::string(i < 10 ? "0" : "") + std::to_string(i));
  return items;
}

// Every cell a light shade in white on blue, so that anything the menu leaves behind shows.
void FillBackground(TextScreen& screen) {
  for (Cell& cell : screen.cells) cell = Cell{176, 0x1F};
}

// A frame character takes several bytes in UTF-8, so the string constructor that repeats a single
// char would not do.
std::string Repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// One menu on a scripted host, driven call by call. choice mirrors the menu's: set it before
// a press to move the choice as a caller would.
struct MenuRun {
  ScriptedHost host;
  TextScreen screen;
  std::vector<std::string> items;
  int width = 15;
  int lowestRow = 22;
  // Built on the first call of Menu, so a test can still set lowestRow after constructing the run,
  // but has to do so before it touches the menu.
  std::optional<VerticalMenu> menu;
  int choice = 0;
  MenuState state = MenuState::Open;

  explicit MenuRun(std::vector<std::string> list, int w = 15) : items(std::move(list)), width(w) {
    host.AttachScreen(screen);
    ClearScreen(screen);
  }
  VerticalMenu& Menu() {
    if (!menu) menu.emplace(screen, host, items, width, kColours, lowestRow);
    return *menu;
  }
  // Draws the box at the cursor, then polls once, as a caller's first pass does.
  void Draw() {
    Menu().Draw(choice);
    Poll();
  }
  void DrawAt(int row, int column) {
    MoveCursor(screen, row, column);
    Draw();
  }
  void Poll() {
    // The menu gets the caller's choice before it polls and the new one is read back after, so the
    // two agree between calls.
    Menu().SetChoice(choice);
    state = Menu().Poll();
    choice = Menu().Choice();
  }
  void Press(const std::string& k) {
    host.QueueKey(k);
    Poll();
  }
  std::optional<int> Pick() {
    const std::optional<int> picked = Menu().Pick(choice);
    // Read back even when nothing was picked, since Esc leaves the choice where the keys took it.
    choice = Menu().Choice();
    return picked;
  }
  bool Shown() { return Menu().Shown(); }
  // The column right of the left frame belongs to the bar, so it has the bar colour on the chosen
  // row and the item colour on the other item rows.
  int BarAttr(int row) { return screen.At(row, Menu().Box().left + 1).attr; }
};

// inner is 16 cells, 15 of text and a blank. With the blank before it and the two frame cells the
// box covers columns 31 to 49.
std::string MainRow(const std::string& inner) { return std::string(30, ' ') + "║ " + inner + "║"; }

TEST(VerticalMenu, MainMenuDrawsFrameItemsSeparatorsBarAndShadow) {
  MenuRun m(MainMenuItems());
  m.DrawAt(8, 31);
  EXPECT_EQ(m.state, MenuState::Open);
  EXPECT_EQ(m.choice, 1);
  const std::string sep = Repeat("─", 15) + " ";
  // Top frame, twelve items and bottom frame take rows 8 to 21, so item n is on row 8 + n.
  const std::vector<std::string> rows = {
      std::string(30, ' ') + "╔" + Repeat("═", 17) + "╗",
      MainRow("New File List   "), MainRow(sep), MainRow("Uploads by Date "),
      MainRow("Uploads by Name "), MainRow(sep), MainRow("Single Subject  "), MainRow(sep),
      MainRow("Subjects List   "), MainRow(sep), MainRow("Select New List "), MainRow(sep),
      MainRow("Quit to DOS     "), std::string(30, ' ') + "╚" + Repeat("═", 17) + "╝"};
  for (int i = 0; i < static_cast<int>(rows.size()); ++i)
    EXPECT_EQ(RenderRowText(m.screen, 8 + i), rows[static_cast<std::size_t>(i)]) << "row " << 8 + i;
  // The shadow on this row changes colours and not characters, and trailing blanks are dropped
  // when a row is rendered.
  EXPECT_EQ(RenderRowText(m.screen, 22), "");
  EXPECT_EQ(m.items, MainMenuItems());  // the separators are drawn, the caller's items kept

  EXPECT_EQ(m.screen.At(8, 31).attr, 9);
  EXPECT_EQ(m.screen.At(12, 49).attr, 9);
  EXPECT_EQ(m.screen.At(12, 33).attr, 15);
  for (int c = 32; c <= 48; ++c) EXPECT_EQ(m.screen.At(9, c).attr, 79) << c;
  EXPECT_EQ(m.screen.At(9, 31).attr, 9);
  EXPECT_EQ(m.screen.At(9, 49).attr, 9);
  // Shadow: two columns right of the box from the first item row to the bottom frame, and
  // the row below the box from its third column on; the cells keep their characters.
  for (int r = 9; r <= 21; ++r)
    for (int c = 50; c <= 51; ++c) EXPECT_EQ(m.screen.At(r, c).attr, 8) << r << "," << c;
  for (int c = 33; c <= 51; ++c) EXPECT_EQ(m.screen.At(22, c).attr, 8) << c;
  // These cells lie just outside the shadow: beside the top frame, below the box left of column
  // 33, and under the shadow's own row.
  EXPECT_EQ(m.screen.At(8, 50).attr, 7);
  EXPECT_EQ(m.screen.At(22, 32).attr, 7);
  EXPECT_EQ(m.screen.At(23, 50).attr, 7);
  EXPECT_EQ(CursorRow(m.screen), 9);
  EXPECT_EQ(CursorColumn(m.screen), 33);
}

// Items 2, 5, 7, 9 and 11 are separators. Down from 1 therefore lands on 3; Up from 1 wraps to 12,
// and the next Up jumps over 11 to 10.
TEST(VerticalMenu, MainMenuArrowsSkipSeparatorsAndWrapAround) {
  MenuRun m(MainMenuItems());
  m.DrawAt(8, 31);
  m.Press(keys::Down);
  EXPECT_EQ(m.choice, 3);
  EXPECT_EQ(m.BarAttr(11), 79);
  EXPECT_EQ(m.BarAttr(9), 15);  // the old bar row is back in the item colour
  m.Press(keys::Up);
  EXPECT_EQ(m.choice, 1);
  m.Press(keys::Up);
  EXPECT_EQ(m.choice, 12);
  EXPECT_EQ(m.BarAttr(20), 79);
  EXPECT_EQ(m.BarAttr(9), 15);
  m.Press(keys::Up);
  EXPECT_EQ(m.choice, 10);
  m.Press(keys::Down);
  m.Press(keys::Down);
  EXPECT_EQ(m.choice, 1);
  EXPECT_EQ(m.BarAttr(9), 79);
  EXPECT_EQ(m.BarAttr(20), 15);
  EXPECT_EQ(m.state, MenuState::Open);
}

TEST(VerticalMenu, FirstLetterCyclesThroughMatchingItemsInEitherCase) {
  MenuRun m(MainMenuItems());
  m.DrawAt(8, 31);
  // The search starts after the current item and wraps, so S goes from 1 to 6, 8, 10 and back to
  // 6. No item begins with x, and the bar stays on 12.
  const std::vector<std::pair<std::string, int>> presses = {{"S", 6}, {"s", 8}, {"S", 10}, {"s", 6},
                                                             {"q", 12}, {"x", 12}, {"n", 1}};
  for (const auto& [letter, expected] : presses) {
    m.Press(letter);
    EXPECT_EQ(m.choice, expected) << letter;
    EXPECT_EQ(m.BarAttr(8 + expected), 79) << letter;
  }
}

// text has to be padded to the width of 10, which puts edge, the right frame cell, in column 33.
std::string ListRow(const std::string& text, const std::string& edge) {
  return std::string(19, ' ') + "║ " + text + " " + edge;
}

TEST(VerticalMenu, FortyItemsScrollWithArrowsAndMarker) {
  MenuRun m(FortyItems(), 10);
  // With the frame on rows 5 and 22 the window holds 16 of the 40 items, on rows 6 to 21. The
  // arrows take the ends of the right edge, which leaves rows 7 to 20 to the marker.
  m.DrawAt(5, 20);
  EXPECT_EQ(RenderRowText(m.screen, 5), std::string(19, ' ') + "╔" + Repeat("═", 12) + "╗");
  EXPECT_EQ(RenderRowText(m.screen, 6), ListRow("Item 01   ", "↑"));
  EXPECT_EQ(RenderRowText(m.screen, 7), ListRow("Item 02   ", "◘"));
  EXPECT_EQ(RenderRowText(m.screen, 8), ListRow("Item 03   ", "▓"));
  EXPECT_EQ(RenderRowText(m.screen, 20), ListRow("Item 15   ", "▓"));
  EXPECT_EQ(RenderRowText(m.screen, 21), ListRow("Item 16   ", "↓"));
  EXPECT_EQ(RenderRowText(m.screen, 22), std::string(19, ' ') + "╚" + Repeat("═", 12) + "╝");
  EXPECT_EQ(m.screen.At(6, 33).attr, kReverse);
  EXPECT_EQ(m.screen.At(8, 33).attr, kReverse);
  EXPECT_EQ(m.screen.At(21, 33).attr, kReverse);
  EXPECT_EQ(m.screen.At(7, 33).attr, 9);

  const TextScreen before = m.screen;
  m.Press(keys::Up);  // a scrolling list does not wrap
  EXPECT_EQ(m.choice, 1);
  EXPECT_EQ(m.screen.cells, before.cells);

  // Fifteen steps bring the bar to the last row without scrolling; the one after them moves the
  // window on by a single item.
  for (int i = 0; i < 15; ++i) m.Press(keys::Down);
  EXPECT_EQ(m.choice, 16);
  EXPECT_EQ(RenderRowText(m.screen, 6), ListRow("Item 01   ", "↑"));
  m.Press(keys::Down);
  EXPECT_EQ(m.choice, 17);
  EXPECT_EQ(RenderRowText(m.screen, 6), ListRow("Item 02   ", "↑"));
  EXPECT_EQ(RenderRowText(m.screen, 21), ListRow("Item 17   ", "↓"));
  EXPECT_EQ(m.BarAttr(21), 79);
  EXPECT_EQ(m.BarAttr(20), 15);
  EXPECT_EQ(ShownCells(m.screen, 12, 33, 1), "◘");  // 7 + 17 * 13 / 39
  EXPECT_EQ(ShownCells(m.screen, 7, 33, 1), "▓");

  m.Press(keys::End);
  EXPECT_EQ(m.choice, 40);
  for (int r = 6; r <= 21; ++r)
    EXPECT_EQ(ShownCells(m.screen, r, 22, 7), "Item " + std::to_string(19 + r)) << r;
  EXPECT_EQ(m.BarAttr(21), 79);
  // 7 + 40 * 13 / 39 is 20 in whole numbers, the last row the marker can reach.
  EXPECT_EQ(ShownCells(m.screen, 20, 33, 1), "◘");
  EXPECT_EQ(ShownCells(m.screen, 12, 33, 1), "▓");
  EXPECT_EQ(m.screen.At(12, 33).attr, kReverse);
  m.Press(keys::Down);  // nor at the bottom
  EXPECT_EQ(m.choice, 40);

  m.Press(keys::Home);
  EXPECT_EQ(m.choice, 1);
  EXPECT_EQ(ShownCells(m.screen, 6, 22, 10), "Item 01   ");
  EXPECT_EQ(m.BarAttr(6), 79);
  EXPECT_EQ(ShownCells(m.screen, 7, 33, 1), "◘");
}

TEST(VerticalMenu, PageKeysMoveByAWindowAndKeepTheBarRow) {
  struct Step {
    std::string key;
    int choice;
    int firstShown;
  };
  MenuRun m(FortyItems(), 10);
  m.DrawAt(5, 20);
  m.Press(keys::Down);  // bar on the second row
  // A page is 16 items, but the window starts at 25 at the latest, where it ends on item 40. From
  // 17 it would go to 33, so it stops at 25 and the bar, still on the second row, is on 26.
  // Upwards, 25 - 16 gives 9, and the page after that stops at 1.
  const std::vector<Step> steps = {{keys::PgDn, 18, 17}, {keys::PgDn, 26, 25}, {keys::PgDn, 26, 25},
                                   {keys::PgUp, 10, 9},  {keys::PgUp, 2, 1},   {keys::PgUp, 2, 1}};
  for (const Step& s : steps) {
    m.Press(s.key);
    EXPECT_EQ(m.choice, s.choice);
    EXPECT_EQ(ShownCells(m.screen, 6, 27, 2), (s.firstShown < 10 ? "0" : "") + std::to_string(s.firstShown));
    EXPECT_EQ(m.BarAttr(7), 79);
  }
}

TEST(VerticalMenu, FirstLetterScrollsToAnItemOutsideTheWindow) {
  std::vector<std::string> items = FortyItems();
  items[29] = "Zebra";
  MenuRun m(items, 10);
  m.DrawAt(5, 20);
  m.Press("z");
  EXPECT_EQ(m.choice, 30);
  EXPECT_EQ(ShownCells(m.screen, 21, 22, 10), "Zebra     ");
  // The window scrolls just far enough to show item 30 on its last row, so it begins at 30 - 15 =
  // 15.
  EXPECT_EQ(ShownCells(m.screen, 6, 22, 10), "Item 15   ");
  EXPECT_EQ(m.BarAttr(21), 79);
  m.Press(keys::Home);
  m.Press(keys::Up);
  m.Press("Z");
  EXPECT_EQ(m.choice, 30);
}

TEST(VerticalMenu, EmptyTrailingItemsAreNotShown) {
  MenuRun plain(MainMenuItems());
  plain.DrawAt(8, 31);
  std::vector<std::string> padded = MainMenuItems();
  padded.insert(padded.end(), {"", "", ""});
  MenuRun trailing(padded);
  trailing.DrawAt(8, 31);
  EXPECT_EQ(RenderScreenText(trailing.screen), RenderScreenText(plain.screen));
  // If the empty items counted, End would go to 15.
  trailing.Press(keys::End);
  EXPECT_EQ(trailing.choice, 12);
}

TEST(VerticalMenu, OverlongItemShowsOneExtraCharacterOnlyWhenFirstDrawn) {
  std::vector<std::string> items = FortyItems();
  // The text has twelve characters for a width of 10. The first drawing lets the eleventh into the
  // blank column before the frame; a later redraw cuts at 10 and writes the blank.
  items[2] = "ABCDEFGHIJKL";
  items[29] = "ZYXWVUTSRQPO";
  MenuRun m(items, 10);
  m.DrawAt(5, 20);
  EXPECT_EQ(ShownCells(m.screen, 8, 22, 11), "ABCDEFGHIJK");
  m.Press(keys::End);  // item 30 reaches row 11 by a redraw
  EXPECT_EQ(ShownCells(m.screen, 11, 22, 11), "ZYXWVUTSRQ ");
}

TEST(VerticalMenu, ModalPickRestoresTheScreenExactly) {
  for (const std::string& last : {keys::Enter, keys::Esc}) {
    MenuRun m(MainMenuItems());
    FillBackground(m.screen);
    MoveCursor(m.screen, 8, 31);
    const TextScreen before = m.screen;
    // From 1, Down goes to 3, x matches nothing and the second Down goes to 4. Esc gives no pick
    // but leaves the choice on 4, as Enter does.
    m.host.QueueKeys({keys::Down, "x", keys::Down, last});
    m.screen.cursor.visible = false;
    const std::optional<int> picked = m.Pick();
    EXPECT_EQ(m.choice, 4);
    EXPECT_EQ(picked, last == keys::Enter ? std::optional<int>(4) : std::nullopt);
    EXPECT_EQ(m.screen.cells, before.cells);
    EXPECT_TRUE(m.screen.cursor.visible);
    EXPECT_FALSE(m.Shown());
  }
}

TEST(VerticalMenu, ModalLoopEndsAsOnEscWhenTheHostStops) {
  MenuRun m(MainMenuItems());
  FillBackground(m.screen);
  MoveCursor(m.screen, 8, 31);
  const TextScreen before = m.screen;
  // No key is queued, so the wait runs into the idle limit and has to end by itself with the
  // screen put back.
  m.host.SetIdleLimit(5);
  EXPECT_EQ(m.Pick(), std::nullopt);
  EXPECT_EQ(m.choice, 1);
  EXPECT_EQ(m.screen.cells, before.cells);
}

TEST(VerticalMenu, PollingProtocolDrawsPollsChoosesAndRemoves) {
  MenuRun m(MainMenuItems());
  FillBackground(m.screen);
  MoveCursor(m.screen, 8, 31);
  const TextScreen before = m.screen;
  ASSERT_TRUE(m.Menu().Draw(m.choice));
  m.Poll();  // no key waiting: returns at once with the box shown
  EXPECT_EQ(m.state, MenuState::Open);
  const std::string drawn = RenderScreenText(m.screen);

  m.host.QueueKeys({keys::Down, keys::Down});
  m.Poll();  // one key per call
  EXPECT_EQ(m.choice, 3);
  EXPECT_EQ(m.host.PendingKeys(), 1u);
  m.Poll();
  EXPECT_EQ(m.choice, 4);
  EXPECT_EQ(m.state, MenuState::Open);

  m.Press(keys::Enter);
  EXPECT_EQ(m.state, MenuState::Chosen);
  EXPECT_EQ(m.choice, 4);
  // The rendered text holds characters without colours, so it equals the earlier copy although the
  // bar has moved from item 1 to item 4.
  EXPECT_EQ(RenderScreenText(m.screen), drawn);  // the box stays up

  m.Menu().Remove();
  EXPECT_FALSE(m.Shown());
  EXPECT_EQ(m.screen.cells, before.cells);

  // Drawn again, the box comes back on the item last chosen.
  MoveCursor(m.screen, 8, 31);
  // The cursor had to be put back first, because the box is drawn from it. The choice kept from
  // before is 4, hence the bar on row 12.
  m.Draw();
  EXPECT_EQ(m.state, MenuState::Open);
  EXPECT_EQ(m.BarAttr(12), 79);
  m.Menu().Remove();
  EXPECT_EQ(m.screen.cells, before.cells);
}

TEST(VerticalMenu, RedrawRepaintsItemsAndBar) {
  MenuRun m(MainMenuItems());
  m.DrawAt(8, 31);
  m.Press(keys::Down);
  const std::string drawn = RenderScreenText(m.screen);
  // Wipes the twelve item rows between the frame columns and leaves the frame standing.
  ClearRegion(m.screen, {9, 32, 20, 48}, 7);
  m.Menu().Redraw();
  EXPECT_EQ(RenderScreenText(m.screen), drawn);
  EXPECT_EQ(m.BarAttr(11), 79);
}

TEST(VerticalMenu, PollingStopsAsEscSoTheCallerUnwinds) {
  MenuRun m(MainMenuItems());
  m.DrawAt(8, 31);
  m.host.RequestStop();
  m.Poll();
  EXPECT_EQ(m.state, MenuState::Escaped);
}

TEST(VerticalMenu, TheLowestRowIsAtMostTheRowAboveTheStatusRow) {
  // 30 lies below the screen and must give the same box as the constant, with the bottom frame on
  // row 24.
  for (int given : {kLowestMenuRow, 30}) {
    MenuRun m(FortyItems(), 10);
    m.lowestRow = given;
    m.DrawAt(5, 20);
    EXPECT_EQ(RenderRowText(m.screen, 24), std::string(19, ' ') + "╚" + Repeat("═", 12) + "╝");
    EXPECT_EQ(ShownCells(m.screen, 23, 33, 1), "↓");
  }
}

TEST(VerticalMenu, ShadowAtTheRightEdgeIsCutNotWrapped) {
  MenuRun m(MainMenuItems());
  FillBackground(m.screen);
  MoveCursor(m.screen, 8, 62);  // right frame on column 80
  const TextScreen before = m.screen;
  m.host.QueueKey(keys::Esc);
  m.Pick();
  EXPECT_EQ(m.screen.cells, before.cells);

  m.DrawAt(8, 62);
  EXPECT_EQ(ShownCells(m.screen, 9, 80, 1), "║");
  // If the shadow ran on past column 80, its two columns would land in the first two cells of the
  // next row, hence the look at columns 1 and 2 down to row 22.
  for (int r = 9; r <= 22; ++r)
    for (int c = 1; c <= 2; ++c) EXPECT_EQ(m.screen.At(r, c), before.At(r, c)) << r << "," << c;
}

// The calls a test makes of a menu.
enum class Call { Pick, Poll, Redraw, Remove };

// Drops what the calls return, as the tests compare the screen and the key queue. Poll goes
// through MenuRun, so the menu is given the choice first.
void Make(MenuRun& m, Call call) {
  switch (call) {
    case Call::Pick: m.Pick(); break;
    case Call::Poll: m.Poll(); break;
    case Call::Redraw: m.Menu().Redraw(); break;
    case Call::Remove: m.Menu().Remove(); break;
  }
}

TEST(VerticalMenu, CallerErrorsChangeNothing) {
  struct Case {
    const char* what;
    std::vector<std::string> items;
    Call call;
    int row;
    int column;
    int width;
    int lowestRow;
  };
  // Each case must leave both queued keys unread. A top frame on row 21 with the lowest row at 22
  // leaves no row for an item, and a box of width 15 from column 63 would end on 63 + 18 = 81.
  const std::vector<Case> cases = {
      {"poll before drawing", MainMenuItems(), Call::Poll, 8, 31, 15, 22},
      {"redraw before drawing", MainMenuItems(), Call::Redraw, 8, 31, 15, 22},
      {"remove before drawing", MainMenuItems(), Call::Remove, 8, 31, 15, 22},
      {"no items", {}, Call::Pick, 8, 31, 15, 22},
      {"only empty items", {"", ""}, Call::Pick, 8, 31, 15, 22},
      {"only separators", {"-", "-", "-"}, Call::Pick, 8, 31, 15, 22},
      {"separator first", {"-", "A", "B"}, Call::Pick, 8, 31, 15, 22},
      {"separator last", {"A", "B", "-"}, Call::Pick, 8, 31, 15, 22},
      {"no item row above the lowest row", MainMenuItems(), Call::Pick, 21, 31, 15, 22},
      {"negative lowest row", MainMenuItems(), Call::Pick, 8, 31, 15, -3},
      {"frame past column 80", MainMenuItems(), Call::Pick, 8, 63, 15, 22},
      {"zero width", MainMenuItems(), Call::Pick, 8, 31, 0, 22},
      {"huge width", MainMenuItems(), Call::Pick, 8, 1, 1 << 30, 22},
  };
  for (const Case& c : cases) {
    MenuRun m(c.items, c.width);
    FillBackground(m.screen);
    MoveCursor(m.screen, c.row, c.column);
    const TextScreen before = m.screen;
    // Has to come before Make, whose first use of the menu builds it with this value.
    m.lowestRow = c.lowestRow;
    m.host.QueueKeys({keys::Down, keys::Enter});
    Make(m, c.call);
    EXPECT_EQ(m.screen.cells, before.cells) << c.what;
    EXPECT_EQ(m.host.PendingKeys(), 2u) << c.what;
    EXPECT_FALSE(m.Shown()) << c.what;
  }
}

TEST(VerticalMenu, CallsAfterTheBoxWasRemovedChangeNothing) {
  MenuRun m(MainMenuItems());
  FillBackground(m.screen);
  MoveCursor(m.screen, 8, 31);
  m.host.QueueKey(keys::Enter);
  m.Pick();
  const TextScreen after = m.screen;
  for (Call call : {Call::Poll, Call::Redraw, Call::Remove}) {
    m.host.QueueKey(keys::Down);
    Make(m, call);
    EXPECT_EQ(m.screen.cells, after.cells) << static_cast<int>(call);
    EXPECT_EQ(m.host.PendingKeys(), 1u) << static_cast<int>(call);
    // Takes the unread Down out again, so that the next round also starts with an empty queue.
    m.host.ReadKey();
  }
}

TEST(VerticalMenu, ChoiceChangedByTheCallerStaysInTheBox) {
  MenuRun m(FortyItems(), 10);
  m.DrawAt(5, 20);
  m.choice = 35;  // outside the window
  // Tab itself leaves the choice alone. What shows is the caller's change: the window moves until
  // item 35 is on its last row.
  m.Press(keys::Tab);
  EXPECT_EQ(m.choice, 35);
  EXPECT_EQ(ShownCells(m.screen, 21, 22, 10), "Item 35   ");
  EXPECT_EQ(m.BarAttr(21), 79);
  EXPECT_EQ(m.BarAttr(6), 15);
  m.choice = 99;  // not an item at all
  m.Press(keys::Extended(59));  // a key without a meaning just highlights
  // 99 falls back to the first item, which also brings the window back to the top.
  EXPECT_EQ(m.choice, 1);
  EXPECT_EQ(m.BarAttr(6), 79);
}

}  // namespace
}  // namespace catalox
