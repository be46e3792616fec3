/*
 * Checks a one-line text field by feeding it scripted keys and looking at the text, the way the
 * field was left, the screen cells and the keys left unread. A run places the cursor, queues the
 * keys, builds the field and calls Edit, which returns when a key ends the edit or the host asks
 * the program to stop. Tests that must look at a field in the middle of an edit hang a callback on
 * the host's empty read and queue the next key from there, so the callback has to be set before
 * the run.
 */
#include "ui/text_field.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "model/keys.h"
#include "model/screen_text.h"
#include "support/screen_cells.h"
#include "support/scripted_host.h"

namespace catalox {
namespace {

using testing::Cells;

constexpr int kRow = 6;
constexpr int kColumn = 43;
constexpr int kColour = 112;

// One field at row 6, column 43 on a screen of dots, so that any cell written past the field
// shows.
struct FieldRun {
  ScriptedHost host;
  TextScreen screen;
  LockIndicators locks;
  std::string text;
  std::optional<FieldExit> exitCode;  // none until the field was left

  FieldRun() {
    host.AttachScreen(screen);
    for (Cell& cell : screen.cells) cell = Cell{'.', 7};
    // Bounds the wait for a key that never comes: the host then asks the program to stop and the
    // field is cancelled, so a failing case does not hang the tests.
    host.SetIdleLimit(50);
  }
  // The keys are queued first because Edit does not return until the field is left. Each string in
  // keys goes to the host as one key.
  void Run(const std::string& initial, const std::vector<std::string>& keys, int maxLen = 12,
           bool digitsOnly = false, bool upperCase = false, int column = kColumn) {
    MoveCursor(screen, kRow, column);
    text = initial;
    host.QueueKeys(keys);
    TextField field(screen, host, locks,
                    {.width = maxLen, .colour = kColour, .digitsOnly = digitsOnly, .upperCase = upperCase});
    FieldResult result = field.Edit(text);
    text = std::move(result.text);
    exitCode = result.exit;
  }
};

// Pads to the default width of 12, as the field does. The text may have at most 12 characters: the
// subtraction is unsigned and would wrap round to a huge count.
std::string Padded(const std::string& text) { return text + std::string(12 - text.size(), ' '); }

TEST(TextField, EditingKeys) {
  using namespace keys;
  // One script and its outcome. A string in keys may be a run of plain characters, which the loop
  // below splits. keysLeft is the number of keys still queued at the end and shows that the field
  // was left on the expected key and not on a later one.
  struct Case {
    const char* what;
    std::string initial;
    std::vector<std::string> keys;
    std::string result;
    FieldExit exitCode;
    std::size_t keysLeft = 0;
  };
  // The field is left as soon as the cursor would pass its twelfth cell. Typing L there ends the
  // edit and Z stays queued, hence keysLeft 1; on AB the twelfth Right does the same with nothing
  // typed. Moving past the text ends insert mode: C is appended to AB, and after Home the X
  // replaces the A, which gives XBC and not XABC.
  const std::vector<Case> cases = {
      {"End then type appends", "LIST.TXT", {End, "X", Enter}, "LIST.TXTX", FieldExit::Accepted},
      {"overwrite at the start", "LIST.TXT", {"M", Enter}, "MIST.TXT", FieldExit::Accepted},
      {"twelfth character accepts", "", {"ABCDEFGHIJKL", "Z"}, "ABCDEFGHIJKL", FieldExit::Accepted, 1},
      {"typing the last cell of a full text accepts", "ABCDEFGHIJK", {End, "L", "Z"}, "ABCDEFGHIJKL",
       FieldExit::Accepted, 1},
      {"Right past the field accepts", "AB", std::vector<std::string>(12, Right), "AB", FieldExit::Accepted},
      {"End on a full field accepts", "ABCDEFGHIJKL", {End, "Z"}, "ABCDEFGHIJKL", FieldExit::Accepted, 1},
      {"Left at the first position backs out", "ABC", {"X", Left, Left}, "XBC", FieldExit::BackedOut},
      {"Up backs out", "ABC", {Up}, "ABC", FieldExit::BackedOut},
      {"Shift-Tab backs out", "ABC", {ShiftTab}, "ABC", FieldExit::BackedOut},
      {"Down accepts", "ABC", {Down}, "ABC", FieldExit::Accepted},
      {"Tab accepts", "ABC", {Tab}, "ABC", FieldExit::Accepted},
      {"Esc cancels with the text as edited", "ABC", {Del, Esc}, "BC", FieldExit::Cancelled},
      {"Del at the end does nothing", "ABC", {End, Del, Enter}, "ABC", FieldExit::Accepted},
      {"Backspace deletes left", "ABC", {End, Backspace, Enter}, "AB", FieldExit::Accepted},
      {"Backspace at the start does nothing", "ABC", {Backspace, Enter}, "ABC", FieldExit::Accepted},
      {"Home", "ABC", {End, Home, "X", Enter}, "XBC", FieldExit::Accepted},
      {"insert in the middle", "ABC", {Right, Ins, "XY", Enter}, "AXYBC", FieldExit::Accepted},
      {"insert up to maxLen accepts", "ABCDEFGHIJK", {Ins, "X", "Z"}, "XABCDEFGHIJK", FieldExit::Accepted, 1},
      {"Ins on a full field does nothing", "ABCDEFGHIJKL", {Ins, "X", Enter}, "XBCDEFGHIJKL",
       FieldExit::Accepted},
      {"insert mode ends past the text", "AB", {Ins, Right, Right, "C", Home, "X", Enter}, "XBC",
       FieldExit::Accepted},
      {"Ins twice is overwrite again", "ABC", {Ins, Ins, "X", Enter}, "XBC", FieldExit::Accepted},
      {"typing past the text keeps the gap", "AB", {Right, Right, Right, Right, "X", Enter}, "AB  X",
       FieldExit::Accepted},
      {"Ctrl-Right goes to the next word", "ONE TWO", {CtrlRight, "X", Enter}, "ONE XWO", FieldExit::Accepted},
      {"Ctrl-Right on the last word stays", "ONE TWO", {CtrlRight, CtrlRight, "X", Enter}, "ONE XWO",
       FieldExit::Accepted},
      {"Ctrl-Left inside a word goes to its start", "ONE TWO", {End, Left, CtrlLeft, "X", Enter},
       "ONE XWO", FieldExit::Accepted},
      {"Ctrl-Left from a word start goes to the word before", "ONE TWO",
       {CtrlRight, CtrlLeft, "X", Enter}, "XNE TWO", FieldExit::Accepted},
      {"Ctrl-End blanks to the end", "LIST.TXT", {Right, Right, Right, Right, CtrlEnd, "!", Enter},
       "LIST!", FieldExit::Accepted},
      {"Alt-C clears", "LIST.TXT", {End, AltC, "A", Enter}, "A", FieldExit::Accepted},
      {"Alt-R restores the text given", "LIST.TXT", {"AB", End, CtrlLeft, Del, AltR, Enter}, "LIST.TXT",
       FieldExit::Accepted},
      {"Alt-R puts the cursor at the start", "LIST.TXT", {End, AltR, "Z", Enter}, "ZIST.TXT",
       FieldExit::Accepted},
      {"other control and extended keys are ignored", "ABC", {"\x01", Extended(59), PgUp, "X", Enter},
       "XBC", FieldExit::Accepted},
      {"characters above 127 are typed", "", {"\x81", Enter}, "\x81", FieldExit::Accepted},
  };
  for (const Case& c : cases) {
    FieldRun f;
    std::vector<std::string> keys;
    for (const std::string& k : c.keys) {
      // An extended key is also longer than one byte but must reach the host whole.
      if (k.size() > 1 && !IsExtended(k)) {
        for (char ch : k) keys.emplace_back(1, ch);
      } else {
        keys.push_back(k);
      }
    }
    f.Run(c.initial, keys);
    EXPECT_EQ(f.exitCode, c.exitCode) << c.what;
    EXPECT_EQ(f.text, Padded(c.result)) << c.what;
    EXPECT_EQ(Cells(f.screen, kRow, kColumn, 12), Padded(c.result)) << c.what;
    EXPECT_EQ(f.screen.At(kRow, kColumn + 12).ch, '.') << c.what;  // nothing past the field
    EXPECT_EQ(f.screen.At(kRow, kColumn - 1).ch, '.') << c.what;
    EXPECT_EQ(f.host.PendingKeys(), c.keysLeft) << c.what;
    EXPECT_FALSE(f.screen.cursor.visible) << c.what;
    // 6 is where the underline starts on a colour display, so a field left in insert mode must
    // have put the underline back.
    EXPECT_EQ(f.screen.cursor.shapeStart, 6) << c.what;
  }
}

TEST(TextField, ShowsTheTextPaddedInItsColourWithTheCursorAtTheStart) {
  FieldRun f;
  int polls = 0;
  // Runs when the field asks for a key and none is queued, so it sees the screen while Edit is
  // still waiting. The first call queues End, a later one Enter; without them the run would end at
  // the idle limit.
  f.host.OnEmptyRead([&](ScriptedHost& host) {
    if (polls++ == 0) {
      EXPECT_EQ(RenderRowText(f.screen, kRow).substr(42, 13), "LIST.TXT    .");
      EXPECT_EQ(f.screen.At(kRow, kColumn + 11).attr, kColour);
      EXPECT_EQ(f.screen.At(kRow, kColumn + 12).attr, 7);
      EXPECT_EQ(CursorRow(f.screen), kRow);
      EXPECT_EQ(CursorColumn(f.screen), kColumn);
      EXPECT_TRUE(f.screen.cursor.visible);
      host.QueueKey(keys::End);
    } else {
      EXPECT_EQ(CursorColumn(f.screen), kColumn + 8);  // just after the last T
      host.QueueKey(keys::Enter);
    }
  });
  f.Run("LIST.TXT", {});
  EXPECT_EQ(f.text, "LIST.TXT    ");
}

TEST(TextField, UpperCaseFoldsLetters) {
  FieldRun f;
  // The letters are the two ends of the folded range, and { is the character right after z, which
  // must stay as it is.
  f.Run("", {"a", "z", "1", "{", keys::Enter}, 12, false, true);
  EXPECT_EQ(f.text, Padded("AZ1{"));
}

TEST(TextField, DigitsOnlyRefusesOtherKeysWithTwoNotes) {
  FieldRun f;
  f.Run("", {"a", "5", " ", "0", keys::Enter}, 12, true, false);
  EXPECT_EQ(f.text, Padded("50"));
  EXPECT_EQ(Cells(f.screen, kRow, kColumn, 12), Padded("50"));
  // One tune for the letter and one for the blank; the refused keys leave no gap between 5 and 0.
  EXPECT_EQ(f.host.Tunes(), (std::vector<std::string>{"L16O3EC", "L16O3EC"}));
}

TEST(TextField, CursorShapeShowsInsertModeOnColourAndMonochromeDisplays) {
  struct Case {
    bool colour;
    int underlineStart, underlineEnd, blockStart, blockEnd;
  };
  for (const Case& c : {Case{true, 6, 7, 0, 7}, Case{false, 12, 13, 0, 13}}) {
    FieldRun f;
    f.host.SetColourDisplay(c.colour);
    std::vector<std::pair<int, int>> shapes;
    // Each empty read records the shape in force before it queues the next key, so the entries are
    // the shape at the start, after the first Ins and after the second.
    f.host.OnEmptyRead([&](ScriptedHost& host) {
      shapes.emplace_back(f.screen.cursor.shapeStart, f.screen.cursor.shapeEnd);
      if (shapes.size() == 1) host.QueueKey(keys::Ins);
      if (shapes.size() == 2) host.QueueKey(keys::Ins);
      if (shapes.size() == 3) host.QueueKey(keys::Enter);
    });
    f.Run("ABC", {});
    const std::vector<std::pair<int, int>> expected = {
        {c.underlineStart, c.underlineEnd}, {c.blockStart, c.blockEnd}, {c.underlineStart, c.underlineEnd}};
    EXPECT_EQ(shapes, expected) << c.colour;
    EXPECT_EQ(f.screen.cursor.shapeStart, c.underlineStart);
  }
}

TEST(TextField, TextLongerThanTheFieldReturnsAtOnceUnchanged) {
  FieldRun f;
  const TextScreen before = f.screen;
  // The text has 16 characters for a field of 12. It comes back without padding or drawing, and
  // the X stays queued.
  f.Run("VERYLONGNAME.TXT", {"X"});
  EXPECT_EQ(f.exitCode, FieldExit::Accepted);
  EXPECT_EQ(f.text, "VERYLONGNAME.TXT");
  EXPECT_EQ(f.screen.cells, before.cells);
  EXPECT_EQ(f.host.PendingKeys(), 1u);
}

TEST(TextField, FieldThatDoesNotFitItsRowIsNotShown) {
  // Column 69 plus 12 is 81, one too many; a width of 0 or less is refused as well. Unlike a text
  // that is too long, this counts as cancelled.
  for (auto [maxLen, column] : {std::pair{12, 69}, std::pair{0, 43}, std::pair{-4, 43}}) {
    FieldRun f;
    const TextScreen before = f.screen;
    f.Run("ABC", {"X"}, maxLen, false, false, column);
    EXPECT_EQ(f.exitCode, FieldExit::Cancelled) << column;
    EXPECT_EQ(f.text, "ABC");
    EXPECT_EQ(f.screen.cells, before.cells);
  }
  FieldRun fits;  // start column + maxLen = 80 leaves the spare column
  fits.Run("ABC", {keys::Enter}, 12, false, false, 68);
  EXPECT_EQ(fits.exitCode, FieldExit::Accepted);
}

TEST(TextField, StopRequestWhileWaitingCancels) {
  FieldRun f;
  f.Run("ABC", {"X"});  // the idle limit of the host asks the program to stop
  EXPECT_EQ(f.exitCode, FieldExit::Cancelled);
  EXPECT_EQ(f.text, Padded("XBC"));
}

TEST(TextField, CapsLockShowsWithinOnePoll) {
  FieldRun f;
  int polls = 0;
  std::vector<std::string> seen;
  // The lock state changes during one empty read and shows at the next. The dots seen first prove
  // that nothing is drawn before a lock changes; once Caps Lock is off again the cells are blank
  // but keep colour 112.
  f.host.OnEmptyRead([&](ScriptedHost& host) {
    seen.push_back(RenderRowText(f.screen, 25).substr(71, 5));
    EXPECT_EQ(f.screen.At(25, 72).attr, polls == 0 ? 7 : 112);
    if (polls == 0) host.SetLocks({true, false});
    if (polls == 1) host.SetLocks({false, false});
    if (polls == 2) host.QueueKey(keys::Esc);
    ++polls;
  });
  f.Run("ABC", {});
  EXPECT_EQ(seen, (std::vector<std::string>{".....", " CAP ", "     "}));
  EXPECT_EQ(f.exitCode, FieldExit::Cancelled);
}

}  // namespace
}  // namespace catalox
