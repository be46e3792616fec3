/*
 * Checks that the index gives the line on which a name was first met, or 0 for a new name, first
 * with chosen names and then against a std::map as reference.
 */
#include "check/name_index.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

namespace catalox {
namespace {

TEST(NameIndex, GivesTheFirstLineOfANameMetAgain) {
  NameIndex index;
  EXPECT_EQ(index.FirstLine("TELIX351.ZIP", 10), 0U);
  EXPECT_EQ(index.FirstLine("QMPRO120.ZIP", 11), 0U);
  EXPECT_EQ(index.FirstLine("telix351.zip", 40), 10U) << "DOS names are compared without regard to case";
  EXPECT_EQ(index.FirstLine("TELIX351.ZIP", 50), 10U) << "the first line is kept";
  EXPECT_EQ(index.FirstLine("TELIX351.ZI", 60), 0U);
  EXPECT_EQ(index.FirstLine("ABCDEFGH.ZIPX", 70), 0U);
  EXPECT_EQ(index.FirstLine("ABCDEFGH.ZIPY", 80), 70U) << "only the name's 12 columns count";
}

// The index against a plain map on many names, so that it grows several times.
TEST(NameIndex, AgreesWithAPlainMapOverManyNames) {
  NameIndex index;
  std::map<std::string, std::uint32_t> firstLines;
  std::mt19937 random(1993);
  // Lines start at 1 because 0 is the answer for a name not met before.
  for (std::uint32_t line = 1; line <= 60000; ++line) {
    std::string name;
    const int length = 1 + static_cast<int>(random() % 8);
    for (int i = 0; i < length; ++i) name += static_cast<char>('A' + random() % 6);
    name += ".ZIP";
    // emplace leaves an existing entry alone, so the map keeps the first line as the index must.
    // Short names from six letters repeat often, which brings up both answers.
    const auto [entry, added] = firstLines.emplace(name, line);
    ASSERT_EQ(index.FirstLine(name, line), added ? 0U : entry->second) << name << " on line " << line;
  }
}

}  // namespace
}  // namespace catalox
