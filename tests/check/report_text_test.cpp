#include "check/report_text.h"

#include <gtest/gtest.h>

#include <string>

namespace catalox {
namespace {

TEST(ReportText, ControlBytesAreShownInCaretFormAndHighBytesAsAsked) {
  // An escape sequence that would clear a terminal, a tab, DEL, and CP437 "é" (byte 130).
  EXPECT_EQ(VisibleText("a\tb\x7f\x1b[2J caf\x82", 80, HighBytes::AsTheyAre), "a^Ib^?^[[2J caf\x82");
  EXPECT_EQ(VisibleText("a\tb\x7f\x1b[2J caf\x82", 80, HighBytes::FromCp437), "a^Ib^?^[[2J caf\u00e9");
  EXPECT_EQ(VisibleText(std::string("\0\x1f", 2), 80, HighBytes::FromCp437), "^@^_");
  EXPECT_EQ(VisibleText("", 80, HighBytes::AsTheyAre), "");
  EXPECT_EQ(Quoted("\xcd\xcd Files \xcd\xcd"), "\"\u2550\u2550 Files \u2550\u2550\"");
}

TEST(ReportText, LongTextIsCutAtTheLimit) {
  EXPECT_EQ(VisibleText(std::string(10, 'x'), 10, HighBytes::AsTheyAre), std::string(10, 'x'));
  EXPECT_EQ(VisibleText(std::string(11, 'x'), 10, HighBytes::AsTheyAre), std::string(10, 'x') + "...");
  EXPECT_EQ(Quoted(std::string(1000000, 'y')), "\"" + std::string(40, 'y') + "...\"");
  EXPECT_EQ(Quoted("Utilities"), "\"Utilities\"");
}

TEST(ReportText, NumbersAndCountsInWords) {
  EXPECT_EQ(Grouped(0), "0");
  EXPECT_EQ(Grouped(999), "999");
  EXPECT_EQ(Grouped(11907014), "11,907,014");
  EXPECT_EQ(Grouped(185499329984), "185,499,329,984");
  EXPECT_EQ(CountOf(1, "file", "files"), "1 file");
  EXPECT_EQ(CountOf(0, "file", "files"), "0 files");
  EXPECT_EQ(CountOf(1000, "line", "lines"), "1,000 lines");
}

}  // namespace
}  // namespace catalox
