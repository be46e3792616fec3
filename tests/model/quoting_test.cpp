#include "model/quoting.h"

#include <gtest/gtest.h>

#include <string>

namespace catalox {
namespace {

TEST(Quoting, ControlBytesAreShownInCaretFormAndHighBytesAsAsked) {
  // An escape sequence that would clear a terminal, a tab, DEL, and CP437 "é" (byte 130).
  EXPECT_EQ(VisibleText("a\tb\x7f\x1b[2J caf\x82", 80, HighBytes::AsTheyAre), "a^Ib^?^[[2J caf\x82");
  EXPECT_EQ(VisibleText("a\tb\x7f\x1b[2J caf\x82", 80, HighBytes::FromCp437), "a^Ib^?^[[2J caf\u00e9");
  EXPECT_EQ(VisibleText(std::string("\0\x1f", 2), 80, HighBytes::FromCp437), "^@^_");
  EXPECT_EQ(VisibleText("", 80, HighBytes::AsTheyAre), "");
  EXPECT_EQ(QuotedVisible("\xcd\xcd Files \xcd\xcd"), "\"\u2550\u2550 Files \u2550\u2550\"");
}

TEST(Quoting, LongTextIsCutAtTheLimit) {
  EXPECT_EQ(VisibleText(std::string(10, 'x'), 10, HighBytes::AsTheyAre), std::string(10, 'x'));
  EXPECT_EQ(VisibleText(std::string(11, 'x'), 10, HighBytes::AsTheyAre), std::string(10, 'x') + "...");
  EXPECT_EQ(QuotedVisible(std::string(1000000, 'y')), "\"" + std::string(40, 'y') + "...\"");
  EXPECT_EQ(QuotedVisible("Utilities"), "\"Utilities\"");
  EXPECT_EQ(QuotedCp437(std::string(41, 'z'), 40), "\"" + std::string(40, 'z') + "...\"");
  EXPECT_EQ(QuotedCp437(std::string(40, 'z'), 40), "\"" + std::string(40, 'z') + "\"");
}

// The same bytes in each form: an escape sequence, a tab, and CP437 "é" (byte 130).
TEST(Quoting, EachFormShowsTheSameBytesItsOwnWay) {
  const std::string text = "a\x1b[2J\tcaf\x82";
  EXPECT_EQ(QuotedVisible(text), "\"a^[[2J^Icaf\u00e9\"");     // a piece of the list: caret form
  EXPECT_EQ(QuotedPrintable(text), "\"a?[2J?caf\x82\"");        // a name: "?", other bytes kept
  EXPECT_EQ(QuotedCp437(text), "\"a\u2190[2J\u25cbcaf\u00e9\"");  // CP437 text: the PC's glyphs
  EXPECT_EQ(PrintableText(text), "a?[2J?caf\x82");
}

}  // namespace
}  // namespace catalox
