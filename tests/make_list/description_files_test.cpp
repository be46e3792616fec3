/*
 * Checks the readers that turn description text into file names with their description lines.
 * ReadFilesBbs and ReadDescriptIon each take a whole text and return DescribedFile entries in the
 * order of the text, which ExpectFiles compares with the expected pairs. DescriptionLines handles
 * a text that describes a single file, so it returns lines only. Descriptions come out in code
 * page 437, while names keep the bytes they were written with.
 */
#include "make_list/description_files.h"

#include <gtest/gtest.h>

namespace catalox::testing {
namespace {

using Lines = std::vector<std::string>;

void ExpectFiles(const std::vector<DescribedFile>& files, const std::vector<std::pair<std::string, Lines>>& expected) {
  // ASSERT_EQ leaves only this helper when the sizes differ, which keeps the loop from indexing
  // past the end of files; the calling test carries on.
  ASSERT_EQ(files.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(files[i].name, expected[i].first) << i;
    EXPECT_EQ(files[i].lines, expected[i].second) << files[i].name;
  }
}

TEST(FilesBbsTest, NamesDescriptionsContinuationsAndComments) {
  const std::string text =
      "-------- The Communications Area --------\r\n"
      "; a comment\r\n"
      "    an indented line above every file continues nothing\r\n"
      "TELIX351.ZIP  Telix 3.51 terminal program\r\n"
      "                               | Needs 640K\r\n"
      "+and a 16550 UART\r\n"
      "|   SALT scripts   \r\n"
      "\t tabbed on\r\n"
      "\r\n"
      "qmpro120.zip\t[03] Qmodem Pro 1.20\r\n"
      "Welcome to the area, where the files are\r\n"
      "  this continues no file: the line above was a comment\r\n"
      "NODESC.ZIP\r\n"
      "   |\r\n"
      "BAD*NAME.ZIP  not a name\r\n"
      "- a dash line\r\n"
      "  nor does this one\r\n"
      "LAST.TXT   the last   \x1A" "after the end of file mark\r\nGONE.ZIP never read\r\n";
  // A line that names no file also cuts off the file before it: the indented line after "Welcome"
  // is not added to qmpro120.zip, nor the one after the dash line to NODESC.ZIP. A continuation
  // with nothing behind its bar adds no line.
  ExpectFiles(ReadFilesBbs(text),
              {{"TELIX351.ZIP", {"Telix 3.51 terminal program", "Needs 640K", "and a 16550 UART", "SALT scripts",
                                 "tabbed on"}},
               {"qmpro120.zip", {"[03] Qmodem Pro 1.20"}},
               {"NODESC.ZIP", {}},
               {"LAST.TXT", {"the last"}}});
}

TEST(FilesBbsTest, AUtf8FileHasItsDescriptionsConvertedAndItsNamesKeptAsWritten) {
  ExpectFiles(ReadFilesBbs("\xEF\xBB\xBF" "CAFE.ZIP  Men\xC3\xBC du caf\xC3\xA9 \xE2\x80\x94 \xE2\x9C\x93\n"
                           "  \xC2\xBD price\n"
                           "na\xC3\xAFve.txt  long name\n"),
              {{"CAFE.ZIP", {"Men\x81 du caf\x82 - ?", "\xAB price"}}, {"na\xC3\xAFve.txt", {"long name"}}});
  // The same bytes that are not well-formed UTF-8 are taken as code page 437.
  ExpectFiles(ReadFilesBbs("CAFE.ZIP  Men\x81 du caf\x82 \xC4\xC4\n"), {{"CAFE.ZIP", {"Men\x81 du caf\x82 \xC4\xC4"}}});
}

TEST(FilesBbsTest, AFileNameHasADotAfterItsFirstCharacterAndNoCharacterThatDosForbids) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"TELIX351.ZIP", true}, {"a.b", true}, {"Long.Name.tar.gz", true}, {"v1.0", true},
      {"README", false},      {".hidden", false}, {"x", false},           {"WHAT?.ZIP", false},
      {"A:B.ZIP", false},     {"A|B.ZIP", false}, {"====.===", false},     {"[03].x", false},
  };
  // This is looser than IsEightThreeName: Long.Name.tar.gz passes here.
  for (const auto& [word, name] : cases) EXPECT_EQ(LooksLikeFileName(word), name) << word;
}

TEST(DescriptIonTest, NamesWithBlanksAreQuotedAndMultiLineDescriptionsAreSplit) {
  // The "\\n" in doom19s.zip is a backslash and an n in the text, and it splits the description;
  // the empty piece between two of them is dropped. The \x04 and what follows it on the line are
  // not part of the description.
  ExpectFiles(ReadDescriptIon("ZORK1.ZIP Zork I: The Great Underground Empire\r\n"
                              "\"Long Name.txt\" a long name\r\n"
                              "doom19s.zip  DOOM 1.9\\nshareware\\n\\nneeds a 386\x04\xC2\r\n"
                              " starts with a blank\r\n"
                              "\"\" no name\r\n"
                              "NODESC.TXT\r\n"
                              "\"UNCLOSED.TXT\r\n"),
              {{"ZORK1.ZIP", {"Zork I: The Great Underground Empire"}},
               {"Long Name.txt", {"a long name"}},
               {"doom19s.zip", {"DOOM 1.9", "shareware", "needs a 386"}},
               {"NODESC.TXT", {}},
               {"UNCLOSED.TXT", {}}});
}

TEST(DescriptionLinesTest, ADizIsCutIntoTrimmedLinesInCp437) {
  // The empty line in the middle is kept here, unlike the empty piece in a DESCRIPT.ION
  // description, and the end of file mark after the last CR adds no line.
  EXPECT_EQ(DescriptionLines("  FOO v1.0  \r\n\r\n - does foo\nna\xC3\xAFve\r\x1A junk"),
            (Lines{"FOO v1.0", "", "- does foo", "na\x8Bve"}));
}

}  // namespace
}  // namespace catalox::testing
