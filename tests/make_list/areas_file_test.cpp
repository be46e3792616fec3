/*
 * Checks ParseAreasFile, which takes the whole text of an areas file and returns one AreasFile
 * holding both the accepted areas and the errors. A line of the wrong form becomes an error and
 * parsing goes on, so good areas after it are still found. Areas and errors both carry the line
 * number of the source text, counted from 1, and the tests use it to tie each result to its line.
 * The last test covers character sets: subjects end up in code page 437, directories keep their
 * bytes.
 */
#include "make_list/areas_file.h"

#include <gtest/gtest.h>

namespace catalox::testing {
namespace {

TEST(AreasFileTest, ReadsAreasInOrderWithTheirLineNumbersWhateverTheLineEnds) {
  const AreasFile file = ParseAreasFile(
      "; the board's areas\r\n"
      "Communications Programs|files/comm\r\n"
      "\n"
      "# games next\r"
      "  Games \t|\t/srv/bbs/games |  GAMES.BBS  \n"
      "   \r\n"
      "  ; an indented comment\n"
      "Last|last");
  ASSERT_TRUE(file.errors.empty());
  ASSERT_EQ(file.areas.size(), 3U);
  EXPECT_EQ(file.areas[0].lineNumber, 2);
  EXPECT_EQ(file.areas[0].subject, "Communications Programs");
  EXPECT_EQ(file.areas[0].directory, "files/comm");
  EXPECT_EQ(file.areas[0].descriptionFile, "");
  EXPECT_EQ(file.areas[1].lineNumber, 5);
  EXPECT_EQ(file.areas[1].subject, "Games");
  EXPECT_EQ(file.areas[1].directory, "/srv/bbs/games");
  EXPECT_EQ(file.areas[1].descriptionFile, "GAMES.BBS");
  EXPECT_EQ(file.areas[2].lineNumber, 8);
  EXPECT_EQ(file.areas[2].subject, "Last");
}

TEST(AreasFileTest, EveryLineNotOfTheFormIsReportedWithItsNumber) {
  const AreasFile file = ParseAreasFile(
      "Good|dir\n"
      "No bar at all\n"
      "|dir\n"
      "Name|  \n"
      "Name|dir|\n"
      "Name|dir|FILES.BBS|extra\n"
      "Also good|dir2|DESCRIPT.ION\n"
      "\x01\x02\x03|a1\n"
      " \t\x1A |a1\n"
      "ABC.ZIP  1234  01/15/93|a1\n");
  ASSERT_EQ(file.areas.size(), 2U);
  const std::vector<std::pair<int, std::string>> expected = {
      {2, "the line has no \"|\": it is not \"Subject name|directory[|description file]\""},
      {3, "the subject name is empty"},
      {4, "the directory is empty"},
      {5, "the description file's name is empty"},
      {6, "the line has more than three fields: it is not \"Subject name|directory[|description file]\""},
      // Control codes are blanks in a header: a header of blanks alone would be no subject name.
      {8, "the subject name has no character to show (only blanks and control codes)"},
      {9, "the subject name has no character to show (only blanks and control codes)"},
      {10, "the subject name \"ABC.ZIP  1234  01/15/93\" reads like a file line (a name, a size and a date), "
           "which its header must not"},
  };
  // The sizes must match before the loop, which indexes file.errors by the positions of expected.
  ASSERT_EQ(file.errors.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(file.errors[i].lineNumber, expected[i].first);
    EXPECT_EQ(file.errors[i].message, expected[i].second);
  }
}

TEST(AreasFileTest, SubjectNamesOfAUtf8FileBecomeCp437AndTheirDirectoriesStayAsWritten) {
  const AreasFile utf8 = ParseAreasFile("\xEF\xBB\xBF" "Caf\xC3\xA9 Programme|fichiers/caf\xC3\xA9\n");
  ASSERT_EQ(utf8.areas.size(), 1U);
  EXPECT_EQ(utf8.areas[0].subject, "Caf\x82 Programme");
  EXPECT_EQ(utf8.areas[0].directory, "fichiers/caf\xC3\xA9");
  const AreasFile cp437 = ParseAreasFile("Caf\x82 Programme|dir\n");
  ASSERT_EQ(cp437.areas.size(), 1U);
  EXPECT_EQ(cp437.areas[0].subject, "Caf\x82 Programme");
  // The conversion comes before the blanks are removed: a byte-order mark inside the file,
  // dropped by it, leaves no blank in front of the name.
  const AreasFile inner = ParseAreasFile("Games|a0\n\xEF\xBB\xBF Files\t|a1\n\xEF\xBB\xBF|a2\n");
  ASSERT_EQ(inner.areas.size(), 2U);
  EXPECT_EQ(inner.areas[1].subject, "Files");
  ASSERT_EQ(inner.errors.size(), 1U);
  EXPECT_EQ(inner.errors[0].lineNumber, 3);
}

}  // namespace
}  // namespace catalox::testing
