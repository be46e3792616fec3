/*
 * Splits bytes into lines at CR LF, LF or a lone CR, keeping blanks and empty lines, up to a given
 * number of lines.
 */
#include "model/text_lines.h"

#include <gtest/gtest.h>

namespace catalox::testing {
namespace {

TEST(TextLinesTest, LineEndsAreNeverPartOfAValue) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\n\nb\rc", {"a", "", "b", "c"}},
      {"  both ends  \r\n", {"  both ends  "}},
      {"\r\n\r\n", {"", ""}},
      {"last without end", {"last without end"}},
      {"", {}},
  };
  // No case here reaches the limit of 6; the eight lines below do.
  for (const Case& c : cases) EXPECT_EQ(TextLines(c.bytes, 6), c.lines) << c.bytes;
  EXPECT_EQ(TextLines("1\n2\n3\n4\n5\n6\n7\n8\n", 6),
            (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
}

}  // namespace
}  // namespace catalox::testing
