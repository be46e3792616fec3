/*
 * Checks the building of the list's lines: LayOutFile turns an AreaFile into a file line with its
 * continuations and reports problems, cut rows and whether the file is online, while
 * SubjectHeaderLine, TotalsLine and HeadLines make the other lines. What a finished line means
 * depends on its length and columns alone, so the tests feed the text back through ClassifyLine or
 * ReadsBackAs and expect the kind it was made as. Padding, cutting and centring all serve that
 * rule. WrapText and IsEightThreeName, which have their own tables, cover row breaks and the names
 * a line can hold.
 */
#include "make_list/list_layout.h"

#include <gtest/gtest.h>

#include "check/file_layout.h"
#include "listing/line_class.h"
#include "model/text_layout.h"

namespace catalox::testing {
namespace {

AreaFile OnDisk(std::string name, std::uint64_t size, std::vector<std::string> description = {"A file"}) {
  // The values are given by position, so they must follow the order of AreaFile's members. The
  // default date, 14 March 1993, is the 03/14/93 seen in the expected lines.
  return {std::move(name), true, size, DateTime{1993, 3, 14, 12, 0, 0}, std::move(description), false, {}};
}

std::vector<std::string> Texts(const LaidOutFile& laidOut) {
  std::vector<std::string> texts;
  for (const ListLine& line : laidOut.lines) texts.push_back(line.text);
  return texts;
}

TEST(ListLayoutTest, AFileLineHoldsNameSizeDateAndDescriptionInTheirColumns) {
  const LaidOutFile laidOut = LayOutFile(OnDisk("ABCDEFGH.ZIP", 123456, {"Telix 3.51 terminal program"}));
  ASSERT_EQ(laidOut.lines.size(), 1U);
  const std::string& line = laidOut.lines[0].text;
  EXPECT_EQ(line, "ABCDEFGH.ZIP   123456  03/14/93 Telix 3.51 terminal program");
  // Columns counts from 1 and includes both ends. The name has columns 1 to 12, the size nine
  // columns ending at 21, the date 24 to 31, and the description starts at 33.
  EXPECT_EQ(Columns(line, 13, 21), "   123456");
  EXPECT_EQ(Columns(line, 24, 31), "03/14/93");
  EXPECT_EQ(Columns(line, 33, 37), "Telix");
  std::int64_t size = 0;
  EXPECT_EQ(ClassifyLine(line, size), LineClass::OnlineFile);
  EXPECT_EQ(size, 123456);
  EXPECT_TRUE(laidOut.online);
  EXPECT_TRUE(laidOut.problems.empty());
}

// Each case pairs a file with the problems reported and the exact line. The size field has nine
// columns, so 999'999'999 still fits and 1'000'000'000 turns the file into an OFFLINE line. An
// empty file is also listed as OFFLINE, because a size of 0 does not read back as an online file.
// Dates are moved to the nearest end of the range 1980 to 2079: 1975 becomes 01/01/80, and 2080
// becomes 12/31/79, which stands for 2079.
TEST(ListLayoutTest, WhatALineCannotHoldIsListedAsOfflineOrLeftOutAndSaidSo) {
  struct Case {
    AreaFile file;
    std::vector<HoldProblem> problems;
    std::string line;  // empty: left out
  };
  AreaFile missing{"GONE.ZIP", false, 0, DateTime{2026, 12, 20}, {"Gone for good"}, false, {}};
  AreaFile dangling{"LINK.ZIP", false, 0, DateTime{1994, 7, 2}, {"A file"}, false, "/cdrom/LINK.ZIP"};
  AreaFile old = OnDisk("OLD.ZIP", 10);
  old.changed = DateTime{1975, 6, 1};
  AreaFile future = OnDisk("NEW.ZIP", 10);
  future.changed = DateTime{2080, 1, 1};
  AreaFile edges = OnDisk("EDGE.ZIP", 10);
  edges.changed = DateTime{2079, 12, 31};
  const std::vector<Case> cases = {
      {missing, {HoldProblem::NotOnDisk}, "GONE.ZIP      OFFLINE  12/20/26 Gone for good"},
      {dangling, {HoldProblem::LinkTargetMissing}, "LINK.ZIP      OFFLINE  07/02/94 A file"},
      {OnDisk("EMPTY.TXT", 0), {HoldProblem::EmptyFile}, "EMPTY.TXT     OFFLINE  03/14/93 A file"},
      {OnDisk("HUGE.ISO", 1'000'000'000), {HoldProblem::TooLarge}, "HUGE.ISO      OFFLINE  03/14/93 A file"},
      {OnDisk("NINE.ISO", 999'999'999), {}, "NINE.ISO    999999999  03/14/93 A file"},
      {OnDisk("ONE.BIN", 1), {}, "ONE.BIN             1  03/14/93 A file"},
      {old, {HoldProblem::DateOutOfRange}, "OLD.ZIP            10  01/01/80 A file"},
      {future, {HoldProblem::DateOutOfRange}, "NEW.ZIP            10  12/31/79 A file"},
      {edges, {}, "EDGE.ZIP           10  12/31/79 A file"},
      {OnDisk("Long file name.zip", 10), {HoldProblem::NameNotEightThree}, ""},
      {OnDisk("README", 10), {HoldProblem::NameNotEightThree}, ""},
  };
  for (const Case& c : cases) {
    const LaidOutFile laidOut = LayOutFile(c.file);
    EXPECT_EQ(laidOut.problems, c.problems) << c.file.name;
    // A file left out has no lines, so the checks below, which read lines[0], must be skipped. Its
    // problem has already been compared.
    if (c.line.empty()) {
      EXPECT_TRUE(laidOut.lines.empty()) << c.file.name;
      continue;
    }
    ASSERT_EQ(laidOut.lines.size(), 1U) << c.file.name;
    EXPECT_EQ(laidOut.lines[0].text, c.line);
    EXPECT_TRUE(ReadsBackAs(laidOut.lines[0].text, laidOut.lines[0].kind)) << c.line;
    // The online flag has to agree with what a reader of the list would make of the line, whatever
    // the reason the file went offline.
    EXPECT_EQ(laidOut.online, ClassifyLine(c.line) == LineClass::OnlineFile) << c.line;
  }
}

TEST(ListLayoutTest, EightThreeNames) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"ABCDEFGH.ZIP", true}, {"A.B", true},          {"readme.txt", true},     {"ABCDEFGHI.ZIP", false},
      {"ABC.ZIPX", false},    {"ABC.", false},        {".ZIP", false},          {"README", false},
      {"A.B.C", false},       {"MY FILE.ZIP", false}, {"caf\x82.txt", false},   {"TAB\t.ZIP", false},
  };
  // One to eight characters, one dot, then one to three characters. Lower case passes, but blanks,
  // control codes and bytes above ASCII do not, and neither does a second dot.
  for (const auto& [name, ok] : cases) EXPECT_EQ(IsEightThreeName(name), ok) << name;
}

TEST(ListLayoutTest, ADescriptionFilesLinesAreJoinedAndWrappedAtWordsAnArchivesLinesEachWrapped) {
  const std::string longWord(60, 'x');
  const std::vector<std::string> lines = {
      "Qmodem Pro 1.20 comm program with host mode and a very long description that goes on", "", "A",
      "  \x1Aspaced\tout  ", longWord};
  const std::string pad(32, ' ');
  const std::string first = "LONG.ZIP            5  03/14/93 Qmodem Pro 1.20 comm program with host mode";
  const struct {
    bool archive;
    std::vector<std::string> texts;
  } cases[] = {
      {false,
       {first, pad + "and a very long description that goes on A", pad + "spaced out", pad + std::string(46, 'x'),
        pad + std::string(14, 'x')}},
      {true,
       {first, pad + "and a very long description that goes on",
        pad + "A ",  // padded to 34 characters: a continuation, not a header
        pad + "spaced out", pad + std::string(46, 'x'), pad + std::string(14, 'x')}},
  };
  // A row holds 46 characters, columns 33 to 78. "Qmodem Pro 1.20 comm program with host mode" has
  // 43, and " and" would make 47, so the row breaks there. Without the archive flag the lines run
  // together, so "A" follows "goes on"; with it, each line starts a new row. Either way the empty
  // line disappears, the control code and the tab become blanks, and the word of 60 characters is
  // cut into 46 and 14.
  for (const auto& c : cases) {
    AreaFile file = OnDisk("LONG.ZIP", 5, lines);
    file.archiveDescription = c.archive;
    const LaidOutFile laidOut = LayOutFile(file);
    EXPECT_EQ(Texts(laidOut), c.texts) << c.archive;
    EXPECT_TRUE(laidOut.problems.empty()) << c.archive;
    for (const ListLine& line : laidOut.lines) {
      EXPECT_LE(line.text.size(), 78U) << line.text;
      EXPECT_TRUE(ReadsBackAs(line.text, line.kind)) << line.text;
    }
    EXPECT_EQ(laidOut.lines[1].kind, ListLineKind::Continuation);
  }
}

TEST(ListLayoutTest, AnArchivesDescriptionGivesAtMostTwentyContinuationLines) {
  // Each "line" fills one row. The first row goes on the file line itself, so one more than the
  // limit still fits with nothing cut. Two more cuts a single row, and that is the first count to
  // report DescriptionCut.
  for (const std::size_t count : {kArchiveContinuationLimit + 1, kArchiveContinuationLimit + 2, std::size_t{1820}}) {
    AreaFile file = OnDisk("DIZ.ZIP", 5, std::vector<std::string>(count, "line"));
    file.archiveDescription = true;
    const LaidOutFile laidOut = LayOutFile(file);
    EXPECT_EQ(laidOut.lines.size(), kArchiveContinuationLimit + 1) << count;
    EXPECT_EQ(laidOut.rowsCut, count - (kArchiveContinuationLimit + 1));
    EXPECT_EQ(laidOut.problems, count > kArchiveContinuationLimit + 1 ? std::vector{HoldProblem::DescriptionCut}
                                                                       : std::vector<HoldProblem>{});
  }
  // A description file's description is the sysop's own: none of it is left out.
  const LaidOutFile own = LayOutFile(OnDisk("OWN.ZIP", 5, std::vector<std::string>(100, "a longer line of text")));
  // Joined by blanks, the hundred lines make 2,199 characters, which need at least 47 rows of 46.
  EXPECT_GT(own.lines.size(), kArchiveContinuationLimit + 1);
  EXPECT_TRUE(own.problems.empty());
}

TEST(ListLayoutTest, WrapTextCutsAtTheLastBlankThatFits) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"", {}},
      {"   ", {}},
      {"abc d", {"abc d"}},
      {"abc def", {"abc", "def"}},
      {"abcde fgh", {"abcde", "fgh"}},
      {"abcd  efgh", {"abcd", "efgh"}},
      {"abcdefghij", {"abcde", "fghij"}},
      {"ab cdefghijk", {"ab", "cdefg", "hijk"}},
  };
  // The width is 5. A blank just past the width still ends a full row, so "abcde fgh" keeps
  // "abcde" whole, and the blanks at a break are dropped. A word longer than the width starts on a
  // row of its own and is then cut: "ab cdefghijk" gives "ab", "cdefg" and "hijk", not "ab cd"
  // first.
  for (const auto& [text, rows] : cases) EXPECT_EQ(WrapText(text, 5), rows) << text;
}

TEST(ListLayoutTest, AFileWithoutADescriptionSaysSo) {
  // Lines that are empty or hold only blanks count as no description.
  EXPECT_EQ(Texts(LayOutFile(OnDisk("BARE.ZIP", 9, {"", "  "}))),
            (std::vector<std::string>{"BARE.ZIP            9  03/14/93 (no description)"}));
  // The X lands in column 33, and two blanks bring the line to 35 characters.
  EXPECT_EQ(Texts(LayOutFile(OnDisk("AB.C", 9, {"X"}))),
            (std::vector<std::string>{"AB.C                9  03/14/93 X  "}));  // 35 characters
}

TEST(ListLayoutTest, SubjectHeadersAreTwoTo33Characters) {
  const std::vector<std::tuple<std::string, std::string, bool>> cases = {
      {"Communications Programs", "Communications Programs", false},
      {"A", "A ", false},
      {std::string(33, 'n'), std::string(33, 'n'), false},
      {std::string(40, 'n'), std::string(33, 'n'), true},
      {"Tab\there", "Tab here", false},
  };
  // A header longer than 33 characters would no longer read as one, so the name is cut and wasCut
  // is set. A single character is too short and gets a blank, which does not count as a cut.
  for (const auto& [subject, text, cut] : cases) {
    bool wasCut = false;
    const ListLine line = SubjectHeaderLine(subject, wasCut);
    EXPECT_EQ(line.text, text);
    EXPECT_EQ(wasCut, cut) << subject;
    EXPECT_EQ(ClassifyLine(line.text), LineClass::SubjectHeader) << subject;
  }
}

TEST(ListLayoutTest, TheTotalsLineReadsBackWithItsBytes) {
  const ListLine line = TotalsLine(1046, 52814399);
  // The count is set right in seven columns, so " Files," ends at column 14 for counts up to
  // 9'999'999. An eighth digit would push it to column 15, and the line would no longer read as
  // totals.
  EXPECT_EQ(line.text, "   1046 Files, 52814399 Bytes In Database");
  EXPECT_EQ(ClassifyLine(line.text), LineClass::TotalsLine);
  EXPECT_EQ(TotalsLineBytes(line.text), 52814399);
  // The smallest and the largest counts: still 34 characters, "Files," still in columns 1-14.
  EXPECT_EQ(TotalsLine(0, 0).text, "      0 Files, 0 Bytes In Database");
  EXPECT_TRUE(ReadsBackAs(TotalsLine(0, 0).text, ListLineKind::Totals));
  EXPECT_TRUE(ReadsBackAs(TotalsLine(9'999'999, 0).text, ListLineKind::Totals));
}

TEST(ListLayoutTest, HeadLinesNeverReadAsSubjectsFilesOrTotals) {
  const std::vector<std::pair<std::string, std::string>> headings = {
      {"The Harbour Light BBS", "Port Alder, Maine"},
      {"", ""},
      {"X", std::string(33, 'h')},
      // Centred, these would read as a file line and as a totals line.
      {"ABCD.ZIP     1234  01/01/93 a heading shaped like a file line, long enough to reach",
       "12 Files, then a heading that ends in the words of the Bytes In Database"},
      {"Ctrl-Z \x1A in a heading", "   blanks around   "},
      // Centred, an other line, but one that the list check takes for a file line out of its columns.
      {"ABCD.ZIP     1234  01/01/93 a heading shaped like a file line, long enough", ""},
  };
  // Centring gives a heading that isn't empty at least 40 characters, more than the 33 of a
  // subject header. That alone does not keep it from looking like a file or totals line, hence the
  // headings shaped like those.
  for (const auto& [first, second] : headings) {
    const std::vector<ListLine> head = HeadLines(first, second);
    // The size is asserted first because the title is then read at a fixed place, index 5.
    ASSERT_EQ(head.size(), 8U);
    EXPECT_EQ(TrimBlanks(head[5].text), kListTitle);
    for (const ListLine& line : head) {
      const LineClass c = ClassifyLine(line.text);
      EXPECT_TRUE(c == LineClass::BlankLine || c == LineClass::ContinuationLine || c == LineClass::OtherLine)
          << line.text;
      EXPECT_FALSE(MissedFileLayout(line.text, c)) << line.text;
      EXPECT_EQ(line.text.find('\x1A'), std::string::npos);
    }
  }
  const std::vector<ListLine> head = HeadLines("The Harbour Light BBS", "");
  // Centring is over 80 columns and rounds down: 21 characters leave 59, so 29 blanks go in front,
  // and one character leaves 79, so 39.
  EXPECT_EQ(head[0].text, std::string(29, ' ') + "The Harbour Light BBS");
  EXPECT_EQ(head[1].text, "");
  EXPECT_EQ(HeadLines("X", "")[0].text, std::string(39, ' ') + "X");
}

TEST(ListLayoutTest, ReadsBackAsTellsAMismatch) {
  // In these three lines the size or the word OFFLINE ends at column 21: 7 + 12 + 2, 7 + 13 + 1
  // and 7 + 7 + 7. The differences in the results come from the content, not from a shifted
  // column.
  const std::string online = "ABC.ZIP" + std::string(12, ' ') + "10  01/01/93 desc";
  const std::string empty = "ABC.ZIP" + std::string(13, ' ') + "0  01/01/93 desc";
  const std::string offline = "ABC.ZIP" + std::string(7, ' ') + "OFFLINE  01/01/93 desc";
  const std::vector<std::tuple<std::string, ListLineKind, bool>> cases = {
      {"Games", ListLineKind::SubjectHeader, true},
      {"Games", ListLineKind::Head, false},
      {online, ListLineKind::OnlineFile, true},
      {online, ListLineKind::OfflineFile, false},
      {online, ListLineKind::Head, false},
      {empty, ListLineKind::OnlineFile, false},
      {offline, ListLineKind::OfflineFile, true},
      {offline, ListLineKind::OnlineFile, false},
      {std::string(32, ' ') + "x", ListLineKind::Continuation, false},
      {std::string(32, ' ') + "xy", ListLineKind::Continuation, true},
      {"", ListLineKind::Blank, true},
      {" ", ListLineKind::Blank, false},
      {"      1 Files, 2 Bytes In Database", ListLineKind::Totals, true},
      {"      1 Files, 2 Bytes In Database", ListLineKind::Head, false},
      {"1 Files, 2 Bytes In Database", ListLineKind::Totals, false},  // 28 characters: a header
      {"12345678 Files, 2 Bytes In Database", ListLineKind::Totals, false},
  };
  // A continuation needs 34 characters, so 32 blanks and "x" fail where "xy" passes. A blank line
  // must be truly empty: a single blank is refused.
  for (const auto& [text, kind, reads] : cases) EXPECT_EQ(ReadsBackAs(text, kind), reads) << text;
}

}  // namespace
}  // namespace catalox::testing
