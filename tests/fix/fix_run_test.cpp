/*
 * Runs whole lists through the fixer and compares the bytes of OUT, the report, the two summary
 * lines and the status. The in-memory tests go through Fix, which also reads OUT back with
 * LineReader and ClassifyLine and holds each line against the class the fixer meant it to have, so
 * a repair that looks right but reads wrong fails too. Board sets a test's lines between a known
 * head and end, which gives them their line numbers. The on-disk tests call FixList in a temporary
 * directory and look at which files are there afterwards.
 */
#include "fix/fix_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "listing/line_class.h"
#include "listing/line_reader.h"
#include "listing/list_lines.h"
#include "model/dates.h"
#include "support/temp_dir.h"

namespace catalox {
namespace {

using testing::CrLfFile;
using testing::FileLine;
using testing::TempDir;
using Lines = std::vector<std::string>;

// The fixer takes today's day as an argument, so with a fixed one no result here hangs on the
// clock.
const std::int32_t kToday = DayNumberOf(2026, 12, 22);
// The counts do not follow the body: a board with two files still says 12. The cases expect the
// line back unchanged and unreported, so a totals line that reads well is not held against the
// file lines.
const std::string kTotals = "    12 Files, 1000 Bytes In Database";
// Parentheses make forty copies of '='; braces would make a string of two characters. At 40
// characters the line is too long for a subject header, which has at most 33.
const std::string kHeadLine(40, '=');

// Already in the reader's columns, so it must come through a fix unchanged and add nothing to the
// report.
std::string Good(const std::string& name) { return FileLine(name, "1000", "03/14/93", "A file read as it looks"); }

// A list around the body: eight head lines, so that the body starts on line 9, and after it
// an empty line and the totals line.
Lines Board(const Lines& body) {
  Lines lines(8, kHeadLine);
  lines.insert(lines.end(), body.begin(), body.end());
  // Closes the last subject. Without it the fixer would put one in before the totals line and say
  // so, and cases about something else would get that extra report line.
  lines.push_back("");
  lines.push_back(kTotals);
  return lines;
}

// OUT's lines as the reader reads them, and the classes they were meant to read as.
Lines ReadLines(const std::string& bytes) {
  LineReader reader;
  // The reader is given a view of bytes, so bytes has to outlive it, as the caller's string does.
  // This is an EXPECT because an ASSERT needs a function that returns void.
  EXPECT_TRUE(reader.Open(ListSource{"OUT", std::string_view(bytes)}));
  Lines lines;
  for (std::string line; reader.ReadLine(line);) lines.push_back(line);
  return lines;
}

// What one fix in memory gave, with the report cut into lines so that its entries and its summary
// can be compared apart.
struct Fixed {
  std::string out;
  Lines lines;   // OUT's lines
  Lines report;  // without the two summary lines
  Lines summary;
  // -1 is none of the statuses the tests expect: 0 with no warning left, 1 with warnings left, 2
  // when OUT is not written.
  int status = -1;
  std::string error;
};

// Runs one fix in memory and splits the result. The checks inside are EXPECTs, so a mismatch fails
// the calling test while the result still comes back for that test's own comparisons.
Fixed Fix(const std::string& bytes) {
  Fixed fixed;
  std::vector<LineClass> meant;
  // Passing meant asks for the class the fixer intended for each line of OUT; the loop below
  // compares it with what ClassifyLine makes of the bytes really written.
  const FixResult result = FixListBytes(bytes, kToday, fixed.out, &meant);
  fixed.status = result.status;
  fixed.error = result.error;
  fixed.lines = ReadLines(fixed.out);
  EXPECT_EQ(fixed.lines.size(), meant.size());
  // Bounded by the shorter of the two, because a failed count check above does not end the
  // function, and going by one size alone could index past the end of the other.
  for (std::size_t i = 0; i < std::min(meant.size(), fixed.lines.size()); ++i)
    EXPECT_EQ(ClassifyLine(fixed.lines[i]), meant[i]) << fixed.lines[i];
  std::istringstream in(result.report);
  for (std::string line; std::getline(in, line);) fixed.report.push_back(line);
  // The summary is the last two lines of the report. They are taken from the back and put in at
  // the front, so OUT's line moves first and LIST's line then goes before it: summary[0] is about
  // LIST, summary[1] about OUT. An empty report ends the loop at once.
  for (int i = 0; i < 2 && !fixed.report.empty(); ++i) {
    fixed.summary.insert(fixed.summary.begin(), fixed.report.back());
    fixed.report.pop_back();
  }
  return fixed;
}

// One repair: before goes between Board's head and end, after must come out in the same place, and
// report holds the expected entries in the order of LIST's lines.
struct RepairCase {
  const char* name;
  Lines before;  // the body of a board
  Lines after;
  Lines report;
};

// googletest finds this through the argument's namespace and prints the parameter with it. The
// suite is instantiated without a name function, so its tests are numbered and this is where a
// case's name shows.
void PrintTo(const RepairCase& c, std::ostream* out) { *out << c.name; }

class Repair : public ::testing::TestWithParam<RepairCase> {};

TEST_P(Repair, WritesTheLineAsTheReaderReadsItAndSaysSo) {
  const RepairCase& c = GetParam();
  const Fixed fixed = Fix(CrLfFile(Board(c.before)));
  EXPECT_EQ(fixed.lines, Board(c.after));
  EXPECT_EQ(fixed.report, c.report);
  // Changes that were made do not raise the status; a warning that is left does, as LeftAlone
  // expects.
  EXPECT_EQ(fixed.status, 0) << fixed.report.back();
  EXPECT_EQ(fixed.error, "");
}

const std::string kAt = "LIST:";
const std::string kLaidOut = ": fixed: file line laid out again: ";

// The reader wants the "." of the name in columns 1-9, the size ending in column 21 and the date
// in columns 24-31. An entry says "moved" when a value changes place and "written" when it changes
// form. "03-14-93" already in columns 24-31 is just rewritten, while "03.14.93" in columns 23-30
// is written anew "in columns 24-31". NoDescription is filled with blanks because its date ends in
// column 31 and a file line needs 35 characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, Repair,
    ::testing::Values(
        RepairCase{"DateWithDashes",
                   {"Utilities", FileLine("A.ZIP", "1000", "03-14-93", "Dashes")},
                   {"Utilities", FileLine("A.ZIP", "1000", "03/14/93", "Dashes")},
                   {kAt + "10" + kLaidOut + "date \"03-14-93\" written \"03/14/93\""}},
        RepairCase{"DateWithDotsOneColumnLeft",
                   {"Utilities", "A.ZIP            1000 03.14.93 Dots"},
                   {"Utilities", FileLine("A.ZIP", "1000", "03/14/93", "Dots")},
                   {kAt + "10" + kLaidOut + "date \"03.14.93\" written \"03/14/93\" in columns 24-31"}},
        RepairCase{"DateWithoutLeadingZeros",
                   {"Utilities", FileLine("A.ZIP", "1000", "3/4/93", "Short date")},
                   {"Utilities", FileLine("A.ZIP", "1000", "03/04/93", "Short date")},
                   {kAt + "10" + kLaidOut + "date \"3/4/93\" written \"03/04/93\" in columns 24-31"}},
        RepairCase{"DateWithBlanksForZerosOneLeft",
                   {"Utilities", "A.ZIP            1000 3/ 4/93 Blank day"},
                   {"Utilities", FileLine("A.ZIP", "1000", "03/04/93", "Blank day")},
                   {kAt + "10" + kLaidOut + "date \"3/ 4/93\" written \"03/04/93\" in columns 24-31"}},
        RepairCase{"DateOneColumnRight",
                   {"Utilities", FileLine("A.ZIP", "1000", " 03/14/93", "One right")},
                   {"Utilities", FileLine("A.ZIP", "1000", "03/14/93", "One right")},
                   {kAt + "10" + kLaidOut + "date moved into columns 24-31"}},
        RepairCase{"DateWithTheMonthsName",
                   {"Utilities", "A.ZIP            1000  14 Mar 93 Named month"},
                   {"Utilities", FileLine("A.ZIP", "1000", "03/14/93", "Named month")},
                   {kAt + "10" + kLaidOut + "date \"14 Mar 93\" written \"03/14/93\""}},
        RepairCase{"FourDigitYear",
                   {"Utilities", FileLine("A.ZIP", "1000", "05/10/1993", "Four digits")},
                   {"Utilities", FileLine("A.ZIP", "1000", "05/10/93", "Four digits")},
                   {kAt + "10" + kLaidOut + "date \"05/10/1993\" written \"05/10/93\""}},
        RepairCase{"SizeMovedLeft",
                   {"Utilities", "A.ZIP 1000" + std::string(13, ' ') + "03/14/93 Size moved left"},
                   {"Utilities", FileLine("A.ZIP", "1000", "03/14/93", "Size moved left")},
                   {kAt + "10" + kLaidOut + "size moved to end in column 21"}},
        RepairCase{"SizeWithThousandsSeparators",
                   {"Utilities", FileLine("A.ZIP", "1,234,567", "03/14/93", "Commas")},
                   {"Utilities", FileLine("A.ZIP", "1234567", "03/14/93", "Commas")},
                   {kAt + "10" + kLaidOut + "size \"1,234,567\" written \"1234567\""}},
        RepairCase{"OfflineInLowerCase",
                   {"Utilities", FileLine("A.ZIP", "offline", "03/14/93", "On tape"),
                    FileLine("B.ZIP", "Offline", "03/14/93", "On tape")},
                   {"Utilities", FileLine("A.ZIP", "OFFLINE", "03/14/93", "On tape"),
                    FileLine("B.ZIP", "OFFLINE", "03/14/93", "On tape")},
                   {kAt + "10" + kLaidOut + "\"offline\" written \"OFFLINE\"",
                    kAt + "11" + kLaidOut + "\"Offline\" written \"OFFLINE\""}},
        RepairCase{"OfflineTwoColumnsLeft",
                   {"Utilities", FileLine("A.ZIP", "OFFLINE  ", "03/14/93", "On tape")},
                   {"Utilities", FileLine("A.ZIP", "OFFLINE", "03/14/93", "On tape")},
                   {kAt + "10" + kLaidOut + "\"OFFLINE\" moved into columns 15-21"}},
        RepairCase{"IndentedLine",
                   {"Utilities", "  " + FileLine("A.ZIP", "1000", "03/14/93", "Indented")},
                   {"Utilities", FileLine("A.ZIP", "1000", "03/14/93", "Indented")},
                   {kAt + "10" + kLaidOut + "unindented by 2 columns"}},
        RepairCase{"TabsForBlanks",
                   {"Utilities", "TELIX351.ZIP\t387214\t03/14/93 Telix terminal program"},
                   {"Utilities", FileLine("TELIX351.ZIP", "387214", "03/14/93", "Telix terminal program")},
                   {kAt + "10" + kLaidOut + "size moved to end in column 21, date moved into columns 24-31"}},
        RepairCase{"ShortFileLine",
                   {"Utilities", Good("A.ZIP"), "", "B.ZIP 100 01/15/90 Tool"},
                   {"Utilities", Good("A.ZIP"), "", FileLine("B.ZIP", "100", "01/15/90", "Tool")},
                   {kAt + "12" + kLaidOut + "size moved to end in column 21, date moved into columns 24-31"}},
        RepairCase{"NoDescription",
                   {"Utilities", "B.ZIP 100 01/15/90"},
                   {"Utilities", FileLine("B.ZIP", "100", "01/15/90", "   ")},
                   {kAt + "10" + kLaidOut +
                    "size moved to end in column 21, date moved into columns 24-31, filled to 35 characters"}},
        RepairCase{
            "OtherOrderThroughout",
            {"Utilities", "A.ZIP   03/14/93    1000 Date first", "B.ZIP   03/15/93 OFFLINE Date first"},
            {"Utilities", FileLine("A.ZIP", "1000", "03/14/93", "Date first"),
             FileLine("B.ZIP", "OFFLINE", "03/15/93", "Date first")},
            {kAt + "10" + kLaidOut + "size put before the date", kAt + "11" + kLaidOut + "size put before the date"}},
        RepairCase{"BlanksWhereTheSubjectEnds",
                   {"Utilities", Good("A.ZIP"), " \t ", "Games", Good("B.ZIP")},
                   {"Utilities", Good("A.ZIP"), "", "Games", Good("B.ZIP")},
                   {kAt + "11: fixed: line of 2 blanks and 1 tab made empty"}},
        RepairCase{"BlanksReadAsAHeader",
                   {"Utilities", Good("A.ZIP"), "", "  ", "Games", Good("B.ZIP")},
                   {"Utilities", Good("A.ZIP"), "", "", "Games", Good("B.ZIP")},
                   {kAt + "12: fixed: line of 2 blanks made empty"}},
        RepairCase{"Banner",
                   {"Utilities", Good("A.ZIP"), "", "*** Area two: games, old and new ones ***", Good("B.ZIP")},
                   {"Utilities", Good("A.ZIP"), "", "Area two: games, old and new ones", Good("B.ZIP")},
                   {kAt + "12: fixed: 41-character banner written as subject header \"Area two: games, old and new "
                          "ones\""}},
        RepairCase{"BoxedBanner",
                   {"Utilities", Good("A.ZIP"), "", "\xC9" + std::string(38, '\xCD') + "\xBB",
                    "\xBA            Games of chance             \xBA", "\xC8" + std::string(38, '\xCD') + "\xBC",
                    Good("B.ZIP")},
                   {"Utilities", Good("A.ZIP"), "", "\xC9" + std::string(38, '\xCD') + "\xBB", "Games of chance",
                    "\xC8" + std::string(38, '\xCD') + "\xBC", Good("B.ZIP")},
                   {kAt + "13: fixed: 42-character banner written as subject header \"Games of chance\""}},
        RepairCase{"NoEmptyLineBeforeAHeader",
                   {"Utilities", Good("A.ZIP"), "Games", Good("B.ZIP")},
                   {"Utilities", Good("A.ZIP"), "", "Games", Good("B.ZIP")},
                   {kAt + "11: fixed: empty line put in before subject header \"Games\": it closes the subject "
                          "above"}}));

// The lone LF joins two file lines in a list whose other lines end in CR LF. One line of LIST
// becomes two of OUT, reported once, under the number of the line that held it and with the count
// of lines it became.
TEST(FixList, ALineHoldingALineEndIsWrittenAsTheLinesAPersonSees) {
  const Fixed fixed = Fix(CrLfFile(Board({"Utilities", Good("A.ZIP") + "\n" + Good("B.ZIP")})));
  EXPECT_EQ(fixed.lines, Board({"Utilities", Good("A.ZIP"), Good("B.ZIP")}));
  EXPECT_EQ(fixed.report, (Lines{kAt + "10: fixed: line ends inside the line written as line ends: 2 lines"}));
}

// A totals line needs 34 characters. The one here has 30 and so reads as a subject header; four
// more blanks after the comma bring it to 34. Its "3 Files" stays although the list holds one
// file, since the line is widened and not counted again.
TEST(FixList, ATotalsLineTooShortIsWidenedAndAMissingOneIsAdded) {
  Lines head(8, kHeadLine);
  Lines shortTotals = head;
  // The std::string around the literals gives the braced list a single element type, the one
  // Good() returns; bare literals beside it would not compile.
  for (const std::string& line :
       {std::string("Utilities"), Good("A.ZIP"), std::string("  3 Files, 1 Bytes In Database")})
    shortTotals.push_back(line);
  Fixed fixed = Fix(CrLfFile(shortTotals));
  shortTotals.back() = "  3 Files,     1 Bytes In Database";
  // Put in before the last element, as the missing empty line belongs between the last file line
  // and the totals line.
  shortTotals.insert(shortTotals.end() - 1, "");
  EXPECT_EQ(fixed.lines, shortTotals);
  EXPECT_EQ(fixed.report,
            (Lines{kAt + "11: fixed: empty line put in before the totals line: it closes the subject above; "
                         "totals line of 30 characters (read as a subject header) widened to 34"}));
  EXPECT_EQ(fixed.status, 0) << fixed.summary.back();

  Lines none = head;
  for (const std::string& line :
       {std::string("Utilities"), Good("A.ZIP"), FileLine("B.ZIP", "OFFLINE", "03/14/93", "On tape")})
    none.push_back(line);
  // With no totals line the fixer counts for itself: two files, the off-line one included, but
  // 1000 bytes, which come from the on-line one alone. OUT gains two lines, the empty one and the
  // totals, under one entry that carries the number of LIST's last line, 8 + 3 = 11.
  fixed = Fix(CrLfFile(none));
  none.push_back("");
  none.push_back("      2 Files, 1000 Bytes In Database");
  EXPECT_EQ(fixed.lines, none);
  EXPECT_EQ(fixed.report,
            (Lines{kAt + "11: fixed: no totals line: \"      2 Files, 1000 Bytes In Database\" added after "
                         "the last line"}));
}

// A body that must come out as it went in, so there is no field for the lines after. An empty
// report says that the lines do not even earn a warning.
struct LeftCase {
  const char* name;
  Lines body;
  Lines report;
};

void PrintTo(const LeftCase& c, std::ostream* out) { *out << c.name; }

class LeftAlone : public ::testing::TestWithParam<LeftCase> {};

TEST_P(LeftAlone, KeepsTheLineAsItIsAndWarns) {
  const LeftCase& c = GetParam();
  const std::string list = CrLfFile(Board(c.body));
  const Fixed fixed = Fix(list);
  // Compares bytes and not lines, so line ends and trailing blanks have to be kept as well.
  // CrLfFile already writes the line ends a fix would write, so they give no change of their own.
  EXPECT_EQ(fixed.out, list);
  EXPECT_EQ(fixed.report, c.report);
  EXPECT_EQ(fixed.status, c.report.empty() ? 0 : 1);
}

const std::string kNotCounted = ": warning: line is not counted as a file: ";
const std::string kLeft = "; left as it is";

// A line is left whole when one part of it cannot be mended: "README" has no ".", so its date
// keeps the "-" that would be rewritten elsewhere, and the warning names both. The rest of the
// list matters too: one date-first line among lines in the usual order is left, while
// OtherOrderThroughout mends a list where both file lines have that order. A warning need not mean
// an uncounted file: "387K" counts, as 387 bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeftAlone,
    ::testing::Values(
        LeftCase{"NameWithoutDot",
                 {"Utilities", FileLine("README", "1000", "03-14-93", "No dot"), Good("A.ZIP")},
                 {kAt + "10" + kNotCounted +
                  "name \"README\" has no \".\" (the reader needs one in columns 1-9); date "
                  "\"03-14-93\" is written with \"-\" (the reader needs \"/\" in columns 26 "
                  "and 29)" +
                  kLeft}},
        LeftCase{"NameTooLong",
                 {"Utilities", "ABCDEFGHI.ZIP 1000 03-14-93 Nine before the dot", Good("A.ZIP")},
                 {kAt + "10" + kNotCounted +
                  "name \"ABCDEFGHI.ZIP\" has its \".\" in column 10 (the reader needs it in "
                  "columns 1-9); date \"03-14-93\" is written with \"-\" and stands in "
                  "columns 20-27 (the reader needs \"/\" in columns 26 and 29 of 24-31)" +
                  kLeft}},
        LeftCase{"SizeZero",
                 {"Utilities", FileLine("A.ZIP", "0", "03-14-93", "Nothing"), Good("B.ZIP")},
                 {kAt + "10" + kNotCounted +
                  "date \"03-14-93\" is written with \"-\" (the reader needs \"/\" in columns "
                  "26 and 29); size \"0\" is 0 (the reader needs a size above 0, or "
                  "\"OFFLINE\" in columns 15-21)" +
                  kLeft}},
        LeftCase{"SizeInKilobytes",
                 {"Utilities", FileLine("A.ZIP", "387K", "03/14/93", "Kilobytes")},
                 {kAt + "10: warning: size \"387K\" is not a number of bytes: the reader counts 387 bytes" + kLeft}},
        LeftCase{
            "YearOutOfTwoDigits",
            {"Utilities", FileLine("A.ZIP", "1000", "05/10/1975", "Too old")},
            {kAt + "10: warning: date \"05/10/1975\" runs past column 31: the reader reads only \"05/10/19\"" + kLeft}},
        LeftCase{"OtherOrderOnOneLine",
                 {"Utilities", Good("A.ZIP"), Good("B.ZIP"), "C.ZIP   03/14/93    1000 Date first"},
                 {kAt +
                      "11: warning: subject 1 \"Utilities\" ends here without an empty line after its last file "
                      "line: its summaries are never stored (the bulletins show it without totals)" +
                      kLeft,
                  kAt + "12" + kNotCounted +
                      "date \"03/14/93\" stands in columns 9-16 (the reader needs MM/DD/YY in "
                      "columns 24-31, \"/\" in columns 26 and 29); size \"1000\" stands after "
                      "the date (the reader needs the name, the size and the date in that "
                      "order)" +
                      kLeft}},
        LeftCase{"FormFeedBetweenSubjects", {"Utilities", Good("A.ZIP"), "", "\f", "Games", Good("B.ZIP")}, {}},
        LeftCase{"BannerWithoutFiles",
                 {"Utilities", Good("A.ZIP"), "", "*** That is all for now, thanks for calling ***"},
                 {}},
        LeftCase{"ShortFileLineThatCannotBeLaidOut",
                 {"Utilities", Good("A.ZIP"), "README 100 03-14-93 x"},
                 {kAt + "10: warning: subject 1 \"Utilities\" ends here without an empty line after its last file "
                        "line: its summaries are never stored (the bulletins show it without totals)" + kLeft,
                  kAt + "11: warning: file line of 21 characters is read as a subject header (a file line has at "
                        "least 35); name \"README\" has no \".\" (the reader needs one in columns 1-9); date "
                        "\"03-14-93\" is written with \"-\" and stands in columns 12-19 (the reader needs \"/\" in "
                        "columns 26 and 29 of 24-31); size \"100\" stands in columns 8-10 (the reader needs it in "
                        "columns 13-21)" + kLeft}},
        LeftCase{"ShortDescriptionLine",
                 {"Utilities", Good("A.ZIP"), std::string(32, ' ') + "X"},
                 {kAt + "11: warning: subject header 2 \"" + std::string(32, ' ') +
                  "X\" directly follows a file line: "
                  "no empty line closes subject 1 \"Utilities\", so its summaries are never stored (the "
                  "bulletins show it without totals)" +
                  kLeft}}));

// A list kept by hand in the early 1990s: indented by a column, dates with "-", sizes with
// commas, a banner over the second subject, a line of blanks where the first ends, a header
// without its empty line, and a totals line too short to be read. A person counts seven
// files, one of them off line, and 3,867,942 bytes.
Lines HandKeptList() {
  Lines lines = {
      std::string(60, '='), "        The Harbour Light BBS  --  Port Alder", std::string(60, '='), "", "", "", "", ""};
  for (const std::string& line :
       {std::string("Communications"), std::string(" QMPRO120.ZIP  612,880  07-02-94 Qmodem Pro 1.20 comm program"),
        std::string(" TELIX351.ZIP  387,214  03-14-93 Telix 3.51 terminal"),
        std::string(" GSZ1220.ZIP    98,304  12-14-93 GSZ protocol driver"),
        std::string(" PROCOMM2.ZIP  offline  10-11-95 Procomm Plus test drive"), std::string("   "),
        std::string("*** Archivers and Compression ***************"),
        std::string(" PKZ204G.EXE   202,574  02-01-93 PKZIP 2.04g"),
        std::string(" ARJ241.EXE    248,126  10-11-93 ARJ 2.41"), std::string("Games"),
        std::string(" DOOM.ZIP    2,318,844  12-10-93 Doom shareware"), std::string(""),
        std::string("  7 Files, 3867942 Bytes In Database")})
    lines.push_back(line);
  return lines;
}

// The other common layout, name, date as DD Mon YY, size, with no totals line: three files.
Lines DateFirstList() {
  Lines lines(8, std::string(40, '-'));
  // The list stops at its last file line, so a fix adds both the closing empty line and a totals
  // line: 14 lines become 16.
  for (const std::string& line :
       {std::string("Utilities"), std::string("PKZ204G.EXE   01 Feb 93   202574  PKZIP 2.04g"),
        std::string("ARJ241.EXE    11 Oct 93   248126  ARJ 2.41"), std::string(""), std::string("Games"),
        std::string("DOOM.ZIP      10 Dec 93  2318844  Doom shareware")})
    lines.push_back(line);
  return lines;
}

TEST(FixList, AListThatNeedsNothingGivesItselfAndStatus0) {
  // Binary mode keeps CR LF on platforms that translate line ends, which the byte comparison with
  // OUT relies on. CATALOX_SOURCE_DIR has to be defined as a string literal, since it is joined to
  // the literal after it.
  std::ifstream in(CATALOX_SOURCE_DIR "/examples/MASTER.LST", std::ios::binary);
  // With parentheses in place of the braces this would declare a function.
  const std::string board{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // A file that cannot be opened gives an empty string here, so this ends the test before the fix
  // of an empty list is compared with nothing.
  ASSERT_FALSE(board.empty());
  const Fixed fixed = Fix(board);
  EXPECT_EQ(fixed.out, board);
  EXPECT_EQ(fixed.report, Lines{});
  // These are the counts of the example list itself, so a change to that list has to be followed
  // here.
  EXPECT_EQ(fixed.summary, (Lines{"LIST: 48 lines, 0 changes, 0 warnings left",
                                  "OUT: 48 lines, 6 subjects, 19 files on line, 4 off line, 11,907,014 bytes"}));
  EXPECT_EQ(fixed.status, 0);
}

// OUT, given back as a list, must come out with the same bytes, no entries and status 0. A repair
// that left something to mend, or that changed how a neighbouring line is taken, would show up in
// the second run.
TEST(FixList, AHandKeptListIsReadAsAPersonReadsItAndAFixOfTheFixChangesNothing) {
  for (const Lines& list : {HandKeptList(), DateFirstList()}) {
    const Fixed fixed = Fix(CrLfFile(list));
    ASSERT_EQ(fixed.error, "");
    const Fixed again = Fix(fixed.out);
    EXPECT_EQ(again.out, fixed.out);
    // front() is evaluated when the comparison fails, and it fails only when the report has an
    // entry to show.
    EXPECT_EQ(again.report, Lines{}) << again.report.front();
    EXPECT_EQ(again.status, 0);
    // An ASSERT, because summary[1] is indexed next.
    ASSERT_EQ(fixed.summary.size(), 2u);
    if (list == HandKeptList()) {
      // 612,880 + 387,214 + 98,304 + 202,574 + 248,126 + 2,318,844 = 3,867,942; the off-line file
      // adds no bytes. LIST has 21 lines, and the empty line put in before "Games" makes 22.
      EXPECT_EQ(fixed.summary[1], "OUT: 22 lines, 3 subjects, 6 files on line, 1 off line, 3,867,942 bytes");
      EXPECT_EQ(fixed.status, 0) << fixed.report.back();
    } else {
      // 202,574 + 248,126 + 2,318,844 = 2,769,544, found although the size stands after the date
      // in LIST.
      EXPECT_EQ(fixed.summary[1], "OUT: 16 lines, 2 subjects, 3 files on line, 0 off line, 2,769,544 bytes");
    }
  }
}

TEST(FixList, TheListsOwnLayoutIsSaidOnceAndTheLinesItMendsAreCountedUnderIt) {
  const Fixed fixed = Fix(CrLfFile(HandKeptList()));
  EXPECT_EQ(fixed.report,
            (Lines{kAt + "10" + kLaidOut +
                       "unindented by 1 column, size \"612,880\" written \"612880\", date "
                       "\"07-02-94\" written \"07/02/94\"",
                   kAt + "11" + kLaidOut +
                       "unindented by 1 column, size \"387,214\" written \"387214\", date "
                       "\"03-14-93\" written \"03/14/93\"",
                   kAt + "12" + kLaidOut +
                       "unindented by 1 column, size \"98,304\" written \"98304\", date "
                       "\"12-14-93\" written \"12/14/93\"",
                   kAt + "13" + kLaidOut +
                       "unindented by 1 column, \"offline\" written \"OFFLINE\", date "
                       "\"10-11-95\" written \"10/11/95\"",
                   kAt + "14: fixed: line of 3 blanks made empty",
                   kAt + "15: fixed: 45-character banner written as subject header \"Archivers and Compression\"",
                   kAt + "16: note: 3 more lines like line 10 (indented, date with \"-\", size with separators), "
                         "from here to line 19",
                   kAt + "18: fixed: empty line put in before subject header \"Games\": it closes the subject above"}));

  // Twelve lines in one layout are that list's layout: said once.
  Lines body = {"Utilities"};
  for (int i = 10; i < 22; ++i)
    body.push_back(" " + FileLine("F" + std::to_string(i) + ".ZIP", "1000", "03-14-93", "x y z"));
  const Fixed layout = Fix(CrLfFile(Board(body)));
  EXPECT_EQ(layout.report, (Lines{"LIST: fixed: 12 file lines in the list's own layout (indented by 1 column, dates "
                                  "written with \"-\") laid out again, from line 10 to line 21"}));
  // Changes are counted by line and not by report entry: one entry, 12 changes. LIST has 8 head
  // lines, 13 body lines and 2 closing lines, 23 in all.
  EXPECT_EQ(layout.summary[0], "LIST: 23 lines, 12 changes: 12 file lines laid out again, 0 warnings left");
}

TEST(FixList, LineEndsBecomeCrLfAndWhatFollowsACtrlZStaysAsItIs) {
  std::string lf;
  // A bare LF ends each line here: 8 head lines, 2 body lines and 2 closing lines give the 12 in
  // the report, which names them together and without line numbers.
  for (const std::string& line : Board({"Utilities", Good("A.ZIP")})) lf += line + "\n";
  Fixed fixed = Fix(lf);
  EXPECT_EQ(fixed.out, CrLfFile(Board({"Utilities", Good("A.ZIP")})));
  EXPECT_EQ(fixed.report,
            (Lines{"LIST: fixed: 12 lines not ended by CR LF, or holding code-0 bytes, written with CR LF"}));
  EXPECT_EQ(fixed.status, 0);

  // The tail has a CR LF and a second Ctrl-Z of its own. It must be copied as it is, while the
  // date before the first Ctrl-Z is still mended.
  const std::string tail = std::string("\x1a") + "old notes\r\n\x1a";
  const std::string list = CrLfFile(Board({"Utilities", FileLine("A.ZIP", "1000", "03-14-93", "Dashes")})) + tail;
  fixed = Fix(list);
  EXPECT_EQ(fixed.out, CrLfFile(Board({"Utilities", FileLine("A.ZIP", "1000", "03/14/93", "Dashes")})) + tail);
}

// On disk: OUT under a temporary name beside it, renamed into place; LIST only read.
class FixOnDisk : public ::testing::Test {
 protected:
  // LIST has a date to mend, so a fix written over it by mistake would differ from list_.
  void SetUp() override {
    list_ = CrLfFile(Board({"Utilities", FileLine("A.ZIP", "1000", "03-14-93", "Dashes")}));
    dir_.Write("LIST.LST", list_);
  }
  // Names are taken within the temporary directory. An empty out is passed on empty and not turned
  // into the path of the directory itself.
  FixResult Run(const std::string& out, const std::string& list = "LIST.LST", std::function<bool()> stop = {}) {
    return FixList({dir_.Path(list), out.empty() ? "" : dir_.Path(out), kToday, std::move(stop)});
  }
  // Gives the names found directly in the directory, so a temporary file left behind by a run
  // fails the comparison. They are sorted because directory_iterator promises no order.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Root())) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  TempDir dir_;
  std::string list_;
};

TEST_F(FixOnDisk, WritesOutAndLeavesListAsItWas) {
  const FixResult result = Run("OUT.LST");
  EXPECT_EQ(result.status, 0) << result.report;
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(Names(), (std::vector<std::string>{"LIST.LST", "OUT.LST"}));
  EXPECT_EQ(dir_.Read("LIST.LST"), list_);
  std::string inMemory;
  // The same bytes fixed in memory serve as the expected file, so the two ways in must agree.
  FixListBytes(list_, kToday, inMemory);
  EXPECT_EQ(dir_.Read("OUT.LST"), inMemory);
  // Searched for from the colon on, so the match does not depend on how the list is named before
  // it.
  EXPECT_NE(result.report.find(":10: fixed: file line laid out again"), std::string::npos) << result.report;
}

TEST_F(FixOnDisk, RefusesAnOutThatIsTheListInAnyCaseOfItsName) {
  std::filesystem::create_symlink(dir_.Path("LIST.LST"), dir_.Path("LINK.LST"));
  // Where the file system tells cases apart, "list.lst" names no existing file, so it has to be
  // refused by its name. "LINK.LST" has another name altogether and is found out by following the
  // link.
  for (const std::string out : {"LIST.LST", "list.lst", "./List.Lst", "LINK.LST"}) {
    const FixResult result = Run(out);
    EXPECT_EQ(result.status, 2) << out;
    EXPECT_EQ(result.report, "") << out;
    EXPECT_EQ(result.error,
              "catalox: " + dir_.Path(out) + ": not written: it is the list " + dir_.Path("LIST.LST") + " itself\n");
    EXPECT_EQ(dir_.Read("LIST.LST"), list_) << out;
  }
  // The refusal must also leave no temporary file and must not replace the link.
  EXPECT_EQ(Names(), (std::vector<std::string>{"LINK.LST", "LIST.LST"}));
}

// The message begins with the path at fault: LIST's when reading fails, OUT's when writing fails.
TEST_F(FixOnDisk, AListThatCannotBeReadOrAnOutThatCannotBeWrittenGivesStatus2) {
  struct Case {
    std::string list;
    std::string out;
    std::string error;
  };
  // A directory with a list's name exists but cannot be read as a file, which gives another reason
  // than a missing one.
  std::filesystem::create_directory(dir_.Path("DIR.LST"));
  for (const Case& c :
       {Case{"NONE.LST", "OUT.LST", dir_.Path("NONE.LST") + ": No such file or directory"},
        Case{"DIR.LST", "OUT.LST", dir_.Path("DIR.LST") + ": Is a directory"},
        Case{"*.LST", "OUT.LST", dir_.Path("*.LST") + ": Bad filename"},
        Case{"LIST.LST", "NODIR/OUT.LST", dir_.Path("NODIR/OUT.LST") + ": cannot be written (No such file or directory)"}}) {
    const FixResult result = Run(c.out, c.list);
    EXPECT_EQ(result.status, 2) << c.out;
    EXPECT_EQ(result.error, "catalox: " + c.error + "\n");
  }
  // No OUT.LST appears when LIST cannot be read, and no temporary file stays behind in either kind
  // of failure.
  EXPECT_EQ(Names(), (std::vector<std::string>{"DIR.LST", "LIST.LST"}));
}

TEST_F(FixOnDisk, AStopLeavesNoOutAndNoTemporaryFile) {
  Lines body = {"Utilities"};
  for (int i = 0; i < 5000; ++i) body.push_back(Good("F" + std::to_string(i) + ".ZIP"));
  dir_.Write("BIG.LST", CrLfFile(Board(body)));
  // The stop answers true the first time it is asked, and a stopped run counts as a failure with
  // status 2, not as a shorter OUT.
  const FixResult result = Run("OUT.LST", "BIG.LST", [] { return true; });
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.error, "catalox: " + dir_.Path("OUT.LST") + ": not written: stopped\n");
  EXPECT_EQ(Names(), (std::vector<std::string>{"BIG.LST", "LIST.LST"}));
}

}  // namespace
}  // namespace catalox
