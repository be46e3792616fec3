/*
 * Drives the lock indicators through a series of lock states and reads the end of the status row
 * after each update. They write on a change of state, not on every update, so the order of the
 * Show calls decides what each check sees.
 */
#include "ui/lock_indicators.h"

#include <gtest/gtest.h>

#include "support/screen_cells.h"
#include "support/scripted_host.h"

namespace catalox {
namespace {

// Columns 72 to 80 of the status row.
std::string Indicators(const TextScreen& screen) { return testing::Cells(screen, 25, 72, 9); }

struct LockRun {
  ScriptedHost host;
  TextScreen screen;
  LockIndicators state;
  LockRun() {
    // Dots tell untouched cells from blanks the indicators write.
    for (Cell& cell : screen.cells) cell = Cell{'.', 7};
    // A place away from the status row, to show that updates leave the cursor where it was.
    MoveCursor(screen, 6, 43);
  }
  void Show(LockState locks) {
    host.SetLocks(locks);
    state.Update(screen, host);
  }
};

TEST(LockIndicators, WritesEachIndicatorWhenItsLockChanges) {
  LockRun r;
  r.Show({false, false});  // off since the start: nothing is written
  EXPECT_EQ(Indicators(r.screen), ".........");
  r.Show({false, true});
  EXPECT_EQ(Indicators(r.screen), ".... NUM ");
  EXPECT_EQ(r.screen.At(25, 77).attr, 112);
  r.Show({true, true});
  EXPECT_EQ(Indicators(r.screen), " CAP NUM ");  // the two share column 76
  EXPECT_EQ(r.screen.At(25, 72).attr, 112);
  r.Show({true, false});
  EXPECT_EQ(Indicators(r.screen), " CAP     ");
  r.Show({false, false});
  EXPECT_EQ(Indicators(r.screen), "         ");
  EXPECT_EQ(CursorRow(r.screen), 6);
  EXPECT_EQ(CursorColumn(r.screen), 43);
}

TEST(LockIndicators, OverwrittenIndicatorStaysUntilItsLockChanges) {
  LockRun r;
  r.Show({true, false});
  PrintAt(r.screen, "xxxxxxxxx", 25, 72, 7);
  r.Show({true, false});
  EXPECT_EQ(Indicators(r.screen), "xxxxxxxxx");
  r.Show({false, false});
  // CAP going off blanks its own five columns, 72 to 76, and leaves NUM's other four alone.
  EXPECT_EQ(Indicators(r.screen), "     xxxx");
}

}  // namespace
}  // namespace catalox
