#include <gtest/gtest.h>

#include "support/screen_text.h"
#include "support/text_screen.h"

namespace catalox {
namespace {

TEST(TextScreen, PrintAtRunsOnToTheNextRowAndClipsAtTheEnd) {
  TextScreen s;
  PrintAt(s, "ABCD", 1, 79, 14);
  EXPECT_EQ(s.At(1, 79).ch, 'A');
  EXPECT_EQ(s.At(1, 80).ch, 'B');
  EXPECT_EQ(s.At(2, 1).ch, 'C');
  EXPECT_EQ(s.At(2, 2).attr, 14);
  PrintAt(s, "XYZ", 25, 79, 7);  // the last cell is the end of the grid
  EXPECT_EQ(RenderRowText(s, 25), std::string(78, ' ') + "XY");
}

}  // namespace
}  // namespace catalox
