/*
 * Checks how reports write numbers: commas between thousands, also for values beyond 32 bits, and
 * the singular noun for 1 but not for 0.
 */
#include "check/report_text.h"

#include <gtest/gtest.h>

#include <string>

namespace catalox {
namespace {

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
