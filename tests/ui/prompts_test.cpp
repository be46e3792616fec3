/*
 * Checks text kept to one row, waiting for a key, and message windows. Screens start filled with
 * x, so a cell that was written, spared or restored shows up in the row's text. The key waits run
 * on a scripted host, where the keys left in the queue tell how far a wait has read.
 */
#include "ui/prompts.h"

#include <gtest/gtest.h>

#include "model/keys.h"
#include "model/screen_text.h"
#include "support/patterned_screen.h"
#include "support/scripted_host.h"

namespace catalox {
namespace {

using testing::Filled;

TEST(PrintOnRow, StartsOnTheScreenAndStopsAtItsEdge) {
  TextScreen s = Filled();
  PrintOnRow(s, "abcdef", 2, 78, 7);
  EXPECT_EQ(RenderRowText(s, 2).substr(76), "xabc");
  EXPECT_EQ(s.At(3, 1).ch, 'x');
  // A start left of the screen moves to column 1 and the text stays whole, whereas at the right
  // edge it is cut.
  PrintOnRow(s, "abcdef", 4, -2, 7);
  EXPECT_EQ(RenderRowText(s, 4).substr(0, 7), "abcdefx");
  PrintOnRow(s, "abc", 5, 81, 7);
  EXPECT_EQ(RenderRowText(s, 5), std::string(80, 'x'));
}

TEST(WaitForKey, TakesEveryOtherKeyAndEndsOnItsKeyAStopOrNoKeyboard) {
  ScriptedHost host;
  host.QueueKeys({"a", keys::Esc, keys::Up, keys::Enter, "b"});
  WaitForEnter(host);
  EXPECT_EQ(host.PendingKeys(), 1U);

  // The b left over comes first, so this wait passes b and Enter before its Esc.
  host.QueueKeys({keys::Enter, keys::Esc});
  WaitForKey(host, keys::Esc);
  EXPECT_EQ(host.PendingKeys(), 0U);

  ScriptedHost noKeyboard;
  noKeyboard.SetHasKeyboard(false);
  noKeyboard.QueueKey(keys::Enter);
  WaitForEnter(noKeyboard);
  EXPECT_EQ(noKeyboard.PendingKeys(), 1U) << "nothing is read without a keyboard";

  ScriptedHost stopping;
  // The stop arrives during the first empty read, long before the host's idle limit would raise
  // it.
  stopping.OnEmptyRead([](ScriptedHost& h) { h.RequestStop(); });
  WaitForEnter(stopping);  // returns instead of waiting for ever
  EXPECT_TRUE(stopping.StopRequested());
}

TEST(MessageWindow, CentredBoxWithItsTextTwoColumnsInside) {
  TextScreen s = Filled();
  const TextScreen before = s;
  WindowStack windows;
  const std::string text = "File not found";
  const Rect box = MessageBox(13, text);
  EXPECT_EQ(box.left, 33);
  EXPECT_EQ(box.right, 33 + 14 + 3);
  {
    const ScopedWindow window = ShowErrorWindow(windows, s, 2, 13, text);
    // Offsets count UTF-8 bytes: the 18 cells of the box take 22, as each frame character has
    // three.
    EXPECT_EQ(RenderRowText(s, 14).substr(32, 22), "\u2551 File not found \u2551");
    EXPECT_EQ(s.At(14, 35).attr, 140);
    EXPECT_EQ(s.At(13, 33).attr, 14);
  }
  EXPECT_EQ(s.cells, before.cells) << "the window closes with its scope";
}

TEST(MessageWindow, ATextWiderThanTheScreenStaysOnItInsideTheFrame) {
  TextScreen s = Filled();
  WindowStack windows;
  // 91 characters, more than a row holds even without a frame.
  const std::string text = "Creating Output File " + std::string(70, 'n');
  ScopedWindow window = ShowMessageWindow(windows, s, 2, MessageBox(8, text), kWorkMessage, text);
  EXPECT_EQ(s.At(9, 1).ch, 186) << "left frame on column 1";
  EXPECT_EQ(s.At(9, 80).ch, 186) << "right frame on column 80";
  EXPECT_EQ(RenderRowText(s, 9).substr(0, 19), "\u2551 Creating Output");
  // The text fills columns 3 to 79, right up to the frame, with no blank between.
  EXPECT_EQ(s.At(9, 79).ch, 'n');
  EXPECT_EQ(s.At(10, 1).ch, 200) << "the text does not run on to the next row";
  window.Close();
  EXPECT_EQ(RenderRowText(s, 9), std::string(80, 'x'));
}

}  // namespace
}  // namespace catalox
