/*
 * Runs the list check over small lists in a temporary directory and compares its report, status
 * and error text. Board and Good build a well-formed list around the lines a case is about; Check
 * writes it, calls CheckList and splits the report into finding lines and the summary that ends
 * it. A table of short lists covers the single findings, and the tests after it cover folding, the
 * list's own layout, the size of the report and lists that cannot be read. Status 0 goes with no
 * findings, 1 with findings and 2 with an unreadable list.
 */
#include "check/list_check.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "check/finding_log.h"
#include "listing/list_lines.h"
#include "model/dates.h"
#include "support/temp_dir.h"

namespace catalox {
namespace {

using testing::CrLfFile;
using testing::FileLine;
using testing::TempDir;
using Lines = std::vector<std::string>;

// Fixed so that results do not depend on the day of the run: 12/24/26 is two days ahead of it and
// so counts as later than tomorrow.
const std::int32_t kToday = DayNumberOf(2026, 12, 22);
// It has 36 characters, above the 34 a totals line needs, with "Files," in columns 8-13. Its
// numbers need not agree with the list around it: the summary adds up the file lines instead.
const std::string kTotals = "    12 Files, 1000 Bytes In Database";

// A file line read as it looks.
std::string Good(const std::string& name) { return FileLine(name, "1000", "03/14/93", "A file read as it looks"); }

// A list around the body: eight lines of banner that the reader leaves out, so the body
// starts on line 9, and after it an empty line and the totals line.
Lines Board(const Lines& body) {
  // Forty characters are more than the 33 a subject header may have, so the banner is not taken
  // for headers among the first eight lines.
  Lines lines(8, std::string(40, '='));
  lines.insert(lines.end(), body.begin(), body.end());
  // This closes the last subject when the body ends in a file line. Without it such a list would
  // get a further warning that the subject ends without an empty line after its last file line, as
  // in LastFilesLeftOut.
  lines.push_back("");
  lines.push_back(kTotals);
  return lines;
}

// What a check gave, taken apart for comparison. For a list that cannot be read the report is
// empty, so findings and summary stay empty too.
struct Checked {
  Lines findings;  // the report without its summary line, the list's path shown as LIST.LST
  std::string summary;
  int status = -1;
  std::string error;
};

// Writes the bytes as LIST.LST, checks that file and cuts the report into lines. The closing
// summary is moved out of findings, so a list without findings gives an empty vector there.
Checked Check(const TempDir& dir, const std::string& bytes) {
  const std::string path = dir.Write("LIST.LST", bytes);
  const CheckResult result = CheckList(path, kToday);
  Checked checked{{}, "", result.status, result.error};
  std::istringstream in(result.report);
  for (std::string line; std::getline(in, line);) {
    // rfind with position 0 matches only at the start of the line. The path depends on the
    // temporary directory, so it is cut down to the plain name that the expected lines use.
    if (line.rfind(path, 0) == 0) line = "LIST.LST" + line.substr(path.size());
    checked.findings.push_back(line);
  }
  // back and pop_back need a vector that is not empty, and the report of an unreadable list has no
  // lines.
  if (!checked.findings.empty()) {
    checked.summary = checked.findings.back();
    checked.findings.pop_back();
  }
  return checked;
}

struct ListCase {
  // Shown by PrintTo when a case fails. The suite is given no name generator, so the tests
  // themselves are numbered from 0 in the order of the table.
  const char* name;
  Lines lines;
  // The findings expected, in report order and without the summary.
  Lines findings;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ListCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const ListCase& c, std::ostream* out) { *out << c.name; }

class OneFinding : public ::testing::TestWithParam<ListCase> {};

// The vectors must be equal as a whole, so a second, unexpected finding fails a case just as a
// wrong text does. Findings set the status to 1 but leave error empty, which is kept for lists
// that cannot be read.
TEST_P(OneFinding, IsReportedOnItsLineInCompilerForm) {
  const ListCase& c = GetParam();
  TempDir dir;
  const Checked checked = Check(dir, CrLfFile(c.lines));
  EXPECT_EQ(checked.findings, c.findings);
  EXPECT_EQ(checked.status, 1);
  EXPECT_EQ(checked.error, "");
}

// Cases join the pieces as prefix, line number, rest: kWarn + "10" + kNotCounted gives
// "LIST.LST:10: warning: line is not counted as a file: ", and the reason follows.
const std::string kWarn = "LIST.LST:";
const std::string kNotCounted = ": warning: line is not counted as a file: ";
// For a subject in which no empty line follows a file line. Where an earlier empty line did store
// summaries, as in LastFilesLeftOut, the warning says instead how many files at the end they leave
// out.
const std::string kNeverStored = "its summaries are never stored (the bulletins show it without totals)";

INSTANTIATE_TEST_SUITE_P(
    Cases, OneFinding,
    ::testing::Values(
        ListCase{"HeaderInTheHead",
                 {"Utilities", "", "", "", "", "", "", "", "Games", Good("A.ZIP"), "", kTotals},
                 {kWarn + "1: warning: line is read as subject header 1 \"Utilities\" but stands among the first "
                          "eight lines, which the new master list does not copy"}},
        ListCase{"FileInTheHead",
                 {"", "", "Utilities", "", "", "", "", Good("A.ZIP"), "", "Games", Good("B.ZIP"), "", kTotals},
                 {kWarn + "3: warning: line is read as subject header 1 \"Utilities\" but stands among the first "
                          "eight lines, which the new master list does not copy",
                  kWarn + "8: warning: file line among the first eight lines: the new master list does not copy it"}},
        ListCase{"FileBeforeTheFirstHeader",
                 Board({Good("A.ZIP"), "", "Utilities", Good("B.ZIP")}),
                 {kWarn + "9: warning: file line before the first subject header: it counts in the totals but "
                          "belongs to no subject"}},
        ListCase{"BlankAfterAFile",
                 Board({"Utilities", Good("A.ZIP"), " ", "Games", Good("B.ZIP")}),
                 {kWarn + "11: warning: line of 1 blank is not empty, so it does not close subject 1 \"Utilities\" "
                          "(only an empty line right after a file line stores a subject's summaries)"}},
        ListCase{"FormFeedsReadAsAHeader",
                 Board({"Utilities", Good("A.ZIP"), "\f\f", Good("B.ZIP")}),
                 {kWarn + "11: warning: line of 2 form feeds is not empty, so it does not close subject 1 "
                          "\"Utilities\": it is read as subject header 2"}},
        ListCase{"BlanksReadAsADescription",
                 Board({"Utilities", Good("A.ZIP"), std::string(36, ' ') + "\t"}),
                 {kWarn + "11: warning: line of 36 blanks and 1 tab is not empty, so it does not close subject 1 "
                          "\"Utilities\": it is read as a description line"}},
        ListCase{"BlanksBetweenSubjects",
                 Board({"Utilities", Good("A.ZIP"), "", "  ", "Games", Good("B.ZIP")}),
                 {kWarn + "12: warning: line of 2 blanks is read as subject header 2 (any line of 2 to 33 "
                          "characters is one)",
                  kWarn + "13: warning: subject header 3 \"Games\" directly follows the header of subject 2 \"  \", "
                          "which gets no file lines"}},
        ListCase{"Banner",
                 Board({"Utilities", Good("A.ZIP"), "", "*** Area two: games, old and new ones ***", Good("B.ZIP"),
                        Good("C.ZIP")}),
                 {kWarn + "12: warning: 41-character line between subjects is not a subject header (at most 33): "
                          "its 2 files count under subject 1 \"Utilities\""}},
        ListCase{"BannerBeforeTheFirstHeader",
                 {"", "", "", "", "", "", "", "", "", "*** The files of the Harbour Light board ***", Good("A.ZIP"),
                  "", "Utilities", Good("B.ZIP"), "", kTotals},
                 {kWarn + "10: warning: 44-character line between subjects is not a subject header (at most 33): "
                          "its 1 file belongs to no subject",
                  kWarn + "11: warning: file line before the first subject header: it counts in the totals but "
                          "belongs to no subject"}},
        ListCase{"HeaderAfterAFile",
                 Board({"Utilities", Good("A.ZIP"), "Games", Good("B.ZIP")}),
                 {kWarn + "11: warning: subject header 2 \"Games\" directly follows a file line: no empty line "
                          "closes subject 1 \"Utilities\", so " + kNeverStored}},
        ListCase{"HeaderAfterADescription",
                 Board({"Utilities", Good("A.ZIP"), std::string(32, ' ') + "| Needs 640K", "Games", Good("B.ZIP")}),
                 {kWarn + "12: warning: subject header 2 \"Games\" directly follows a file line: no empty line "
                          "closes subject 1 \"Utilities\", so " + kNeverStored}},
        ListCase{"HeaderAfterAHeader",
                 Board({"Utilities", "Games", Good("A.ZIP")}),
                 {kWarn + "10: warning: subject header 2 \"Games\" directly follows the header of subject 1 "
                          "\"Utilities\", which gets no file lines"}},
        ListCase{"SubjectNeverClosed",
                 Board({"Utilities", Good("A.ZIP"), std::string(40, '-'), "Games", Good("B.ZIP")}),
                 {kWarn + "10: warning: subject 1 \"Utilities\" ends here without an empty line after its last "
                          "file line: " + kNeverStored}},
        ListCase{"LastFilesLeftOut",
                 {"", "", "", "", "", "", "", "", "Utilities", Good("A.ZIP"), "", Good("B.ZIP"), Good("C.ZIP"),
                  kTotals},
                 {kWarn + "13: warning: subject 1 \"Utilities\" ends here without an empty line after its last "
                          "file line: its stored summaries leave out its last 2 files"}},
        ListCase{"NameWithoutDot",
                 Board({"Utilities", FileLine("README", "1000", "03/14/93", "Read this first, please"), Good("A.ZIP")}),
                 {kWarn + "10" + kNotCounted +
                  "name \"README\" has no \".\" (the reader needs one in columns 1-9)"}},
        ListCase{"DateWithDashes",
                 Board({"Utilities", FileLine("A.ZIP", "1000", "03-14-93", "Dashes in the date")}),
                 {kWarn + "10" + kNotCounted +
                  "date \"03-14-93\" is written with \"-\" (the reader needs \"/\" in columns 26 and 29)"}},
        ListCase{"DateInOtherColumns",
                 Board({"Utilities", FileLine("A.ZIP", "1000", " 03/14/93", "One column right")}),
                 {kWarn + "10" + kNotCounted +
                  "date \"03/14/93\" stands in columns 25-32 (the reader needs MM/DD/YY in columns 24-31, \"/\" "
                  "in columns 26 and 29)"}},
        ListCase{"SizeInOtherColumns",
                 Board({"Utilities", "A.ZIP 1000" + std::string(13, ' ') + "03/14/93 Size moved left"}),
                 {kWarn + "10" + kNotCounted +
                  "size \"1000\" stands in columns 7-10 (the reader needs it in columns 13-21)"}},
        ListCase{"SizeWithThousandsSeparator",
                 Board({"Utilities", FileLine("A.ZIP", "7,307", "03/14/93", "A comma in the size")}),
                 {kWarn + "10: warning: size \"7,307\" is written with a thousands separator: the reader counts 7 "
                          "bytes"}},
        ListCase{"SizeInKilobytes",
                 Board({"Utilities", FileLine("A.ZIP", "387K", "03/14/93", "Kilobytes")}),
                 {kWarn + "10: warning: size \"387K\" is not a number of bytes: the reader counts 387 bytes"}},
        ListCase{"SizePastColumn21",
                 Board({"Utilities", "TELIX351.ZIP   3872141 03/14/93 One column too far"}),
                 {kWarn + "10: warning: size \"3872141\" runs past column 21: the reader reads columns 13-21 and "
                          "counts 387,214 bytes"}},
        ListCase{"SizeZero",
                 Board({"Utilities", FileLine("A.ZIP", "0", "03/14/93", "Nothing in it"), Good("B.ZIP")}),
                 {kWarn + "10" + kNotCounted +
                  "size \"0\" is 0 (the reader needs a size above 0, or \"OFFLINE\" in columns 15-21)"}},
        ListCase{"OfflineInLowerCase",
                 Board({"Utilities", FileLine("A.ZIP", "offline", "03/14/93", "Kept on tape"), Good("B.ZIP")}),
                 {kWarn + "10" + kNotCounted +
                  "\"offline\" is not in capitals (the reader needs \"OFFLINE\" in columns 15-21)"}},
        ListCase{"OfflineInOtherColumns",
                 Board({"Utilities", FileLine("A.ZIP", "OFFLINE  ", "03/14/93", "Kept on tape"), Good("B.ZIP")}),
                 {kWarn + "10" + kNotCounted +
                  "\"OFFLINE\" stands in columns 13-19 (the reader needs it in columns 15-21)"}},
        ListCase{"FileLineOfThirtyFourCharacters",
                 Board({"Utilities", FileLine("ABCDEFGH.ZIP", "123456", "01/15/90", "Ab"), Good("B.ZIP")}),
                 {kWarn + "10" + kNotCounted + "it has 34 characters (the reader needs at least 35)"}},
        ListCase{"FileLineReadAsAHeader",
                 Board({"Utilities", Good("A.ZIP"), "", "B.ZIP 100 01/15/90 Tool"}),
                 {kWarn + "12: warning: file line of 23 characters is read as a subject header (a file line has "
                          "at least 35); date \"01/15/90\" stands in columns 11-18 (the reader needs MM/DD/YY in "
                          "columns 24-31, \"/\" in columns 26 and 29); size \"100\" stands in columns 7-9 (the reader "
                          "needs it in columns 13-21)"}},
        ListCase{"EveryProblemOfACountedLine",
                 Board({"Utilities", FileLine("A.ZIP", "7,307", "13/45/93", "Two problems")}),
                 {kWarn + "10: warning: size \"7,307\" is written with a thousands separator: the reader counts 7 "
                          "bytes; date \"13/45/93\" is not a valid date: the file is counted but is never a recent "
                          "upload"}},
        ListCase{"EveryProblemOfALineNotCounted",
                 Board({"Utilities", "QM2.ZIP       7,307  10-03-91 Dash date, comma size"}),
                 {kWarn + "10" + kNotCounted +
                  "date \"10-03-91\" is written with \"-\" and stands in columns 22-29 (the reader needs \"/\" in "
                  "columns 26 and 29 of 24-31); size \"7,307\" is written with a thousands separator (the reader "
                  "would count 7 bytes)"}},
        ListCase{"InvalidDate",
                 Board({"Utilities", FileLine("A.ZIP", "1000", "13/45/93", "No such day")}),
                 {kWarn + "10: warning: date \"13/45/93\" is not a valid date: the file is counted but is never a "
                          "recent upload"}},
        ListCase{"DateAfterTomorrow",
                 Board({"Utilities", FileLine("A.ZIP", "1000", "12/24/26", "Two days on")}),
                 {kWarn + "10: warning: date \"12/24/26\" is later than tomorrow: the file is counted but is not a "
                          "recent upload"}},
        ListCase{"FourDigitYear",
                 Board({"Utilities", FileLine("A.ZIP", "1000", "05/10/1993", "Four digits")}),
                 {kWarn + "10: warning: date \"05/10/1993\" runs past column 31: the reader reads only "
                          "\"05/10/19\""}},
        ListCase{"SameNameTwice",
                 Board({"Utilities", Good("TELIX.ZIP"), "", "Games", Good("A.ZIP"), Good("telix.zip")}),
                 {kWarn + "14: warning: file name \"telix.zip\" stands on line 10 too: both are counted"}},
        ListCase{"NoTotalsLine",
                 {"", "", "", "", "", "", "", "", "Utilities", Good("A.ZIP"), ""},
                 {kWarn + "11: warning: no totals line (\"Files,\" in columns 1-14, \" Bytes In Database\" at its "
                          "end): the lists show 0 bytes in the database"}},
        ListCase{"ShortTotalsLine",
                 {"", "", "", "", "", "", "", "", "Utilities", Good("A.ZIP"), "", "  3 Files, 1 Bytes In Database"},
                 {kWarn + "12: warning: totals line of 30 characters is read as subject header 2 (a totals line has "
                          "at least 34 characters)"}},
        ListCase{"TwoTotalsLines",
                 {"", "", "", "", "", "", "", "", "Utilities", Good("A.ZIP"), "", kTotals, kTotals},
                 {kWarn + "13: warning: another totals line (the first is line 12): the lists show the bytes of the "
                          "last one, and the new master list ends at the first"}},
        ListCase{"TextAfterTheTotals",
                 {"", "", "", "", "", "", "", "", "Utilities", Good("A.ZIP"), "", kTotals, "", "Thanks for calling!",
                  Good("B.ZIP"), ""},
                 {kWarn + "14: warning: line after the totals line (line 12): the new master list ends there and "
                          "leaves it out, though the reader counts it as subject 2",
                  kWarn + "15: warning: line after the totals line (line 12): the new master list ends there and "
                          "leaves it out, though the reader counts the file"}},
        ListCase{"CtrlZBeforeTheEnd",
                 [] {
                   Lines lines = Board({"Utilities", Good("A.ZIP")});
                   lines.push_back("\x1a" "lost line");
                   return lines;
                 }(),
                 {kWarn + "13: warning: Ctrl-Z (code 26) ends the reading here: 1 line (11 bytes) after it is "
                          "not read"}},
        ListCase{"NoSubjectsAtAll",
                 {"", std::string(40, '='), kTotals},
                 {kWarn.substr(0, 8) + ": warning: no subject header and no file line: Catalox does not use this "
                                       "list"}}));

TEST(CheckList, TheExampleBoardGivesNoFindingAndOnlyTheSummary) {
  // CATALOX_SOURCE_DIR must be a string literal, since it is joined to the literals beside it. The
  // full text is compared, final line end included, so a change to the example list or to the
  // summary's wording shows here.
  const CheckResult result = CheckList(CATALOX_SOURCE_DIR "/examples/MASTER.LST", kToday);
  EXPECT_EQ(result.report, CATALOX_SOURCE_DIR
            "/examples/MASTER.LST: 48 lines, 6 subjects, 19 files on line, 4 off line, 11,907,014 bytes, 0 findings\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.error, "");
}

TEST(CheckList, TheSummaryCountsAsTheReaderDoes) {
  TempDir dir;
  // Eight banner lines, seven of body and two after it make 17. The bytes are 1000 + 1234567 +
  // 1000 = 1,236,567: B.ZIP counts as off line and adds none.
  const Checked checked =
      Check(dir, CrLfFile(Board({"Utilities", Good("A.ZIP"), FileLine("B.ZIP", "OFFLINE", "03/14/93", "On tape"),
                                 FileLine("C.ZIP", "1234567", "03/14/93", "Big one"), "", "Games", Good("D.ZIP")})));
  EXPECT_EQ(checked.findings, Lines{});
  EXPECT_EQ(checked.summary,
            "LIST.LST: 17 lines, 2 subjects, 3 files on line, 1 off line, 1,236,567 bytes, 0 findings");
  EXPECT_EQ(checked.status, 0);
}

TEST(CheckList, TheSameFindingAnywhereInTheListShowsTheFirstThreeAndCountsTheRest) {
  Lines body = {"Utilities"};
  for (int i = 0; i < 40; ++i) {
    // The names differ, and so do the messages: findings fold by their kind of problem, not by
    // their text.
    body.push_back(FileLine("README" + std::to_string(i), "1000", "03/14/93", "No dot"));
    if (i % 10 == 9) body.push_back(Good("GOOD" + std::to_string(i) + ".ZIP"));
  }
  TempDir dir;
  const Checked checked = Check(dir, CrLfFile(Board(body)));
  const auto noDot = [](int i) {
    return kNotCounted + "name \"README" + std::to_string(i) + "\" has no \".\" (the reader needs one in columns 1-9)";
  };
  // Lines read well between them do not part them.
  EXPECT_EQ(checked.findings, (Lines{kWarn + "10" + noDot(0), kWarn + "11" + noDot(1), kWarn + "12" + noDot(2),
                                     kWarn + "13: note: 37 more lines like line 10 (name's \".\" not in columns 1-9), "
                                             "from here to line 52"}));
  EXPECT_EQ(checked.summary, "LIST.LST: 55 lines, 1 subject, 4 files on line, 0 off line, 4,000 bytes, 40 findings: "
                             "40 lines not counted as files");
}

TEST(CheckList, TheListsOwnLayoutIsSaidFirstAndTheLinesItExplainsFoldUnderIt) {
  // Indented by one column throughout: most lines have their date one column right, the
  // long names their "." in column 10 too. The findings of their own stand out.
  Lines body = {"Utilities"};
  // Counting from 10 keeps these names at 12 characters with their "." in column 9, the last one
  // the reader accepts; the indent moves it to column 10.
  for (int i = 10; i < 22; ++i) body.push_back(" " + FileLine("ABCDEF" + std::to_string(i) + ".ZIP", "1000", "03/14/93", "One"));
  body.push_back("");
  // The empty line before it has closed subject 1, so these three blanks are read as the header of
  // subject 2, and "Games" then follows a header with no files between.
  body.push_back("   ");
  body.push_back("Games");
  for (int i = 0; i < 12; ++i) body.push_back(" " + FileLine("G" + std::to_string(i) + ".ZIP", "2000", "03/14/93", "Two"));
  // The indent explains its date and size columns but not the missing ".", so it stays out of the
  // 24 folded lines and is shown with all its problems.
  body.push_back(" " + FileLine("README", "1000", "03/14/93", "No dot, and indented"));
  TempDir dir;
  const Checked checked = Check(dir, CrLfFile(Board(body)));
  EXPECT_EQ(checked.findings,
            (Lines{"LIST.LST: warning: most file lines are laid out otherwise than the reader reads them: indented by 1 "
                   "column (the reader needs the name in columns 1-12, the size right-aligned in 13-21 or \"OFFLINE\" "
                   "in 15-21, and the date as MM/DD/YY in 24-31)",
                   kWarn + "10: note: 24 lines laid out so, from here to line 36: 24 not counted as files",
                   kWarn + "23: warning: line of 3 blanks is read as subject header 2 (any line of 2 to 33 characters "
                           "is one)",
                   kWarn + "24: warning: subject header 3 \"Games\" directly follows the header of subject 2 \"   \", "
                           "which gets no file lines",
                   kWarn + "37" + kNotCounted + "name \"README\" has no \".\" (the reader needs one in columns 1-9); date "
                           "\"03/14/93\" stands in columns 25-32 (the reader needs MM/DD/YY in columns 24-31, \"/\" in "
                           "columns 26 and 29); size \"1000\" stands in columns 19-22 (the reader needs it in columns "
                           "13-21)"}));
  // The 27 findings are the 24 folded lines, the README line and the two header lines. No file is
  // counted, since the indent puts the date of every file line one column too far right.
  EXPECT_EQ(checked.summary, "LIST.LST: 39 lines, 3 subjects, 0 files on line, 0 off line, 0 bytes, 27 findings: 24 "
                             "lines in the list's layout, 1 line not counted as a file, 2 subject header findings");
}

TEST(CheckList, ManyFindingsOfAFewKindsGiveAShortReport) {
  Lines body = {"Utilities"};
  for (int i = 0; i < 3000; ++i)
    body.push_back(i % 2 ? FileLine("F.ZIP", "0", "03/14/93", "Not counted")
                         : FileLine("README", "1000", "03/14/93", "Not counted"));
  TempDir dir;
  const Checked checked = Check(dir, CrLfFile(Board(body)));
  const std::string noDot = kNotCounted + "name \"README\" has no \".\" (the reader needs one in columns 1-9)";
  const std::string zero =
      kNotCounted + "size \"0\" is 0 (the reader needs a size above 0, or \"OFFLINE\" in columns 15-21)";
  // The two kinds fold apart though they alternate. Of 1,500 each, three are shown and 1,497 go
  // into a note on the line of the fourth, 16 and 17. The repeated names give no finding of their
  // own, as these lines are not counted as files.
  EXPECT_EQ(checked.findings,
            (Lines{kWarn + "10" + noDot, kWarn + "11" + zero, kWarn + "12" + noDot, kWarn + "13" + zero,
                   kWarn + "14" + noDot, kWarn + "15" + zero,
                   kWarn + "16: note: 1,497 more lines like line 10 (name's \".\" not in columns 1-9), from here to "
                           "line 3008",
                   kWarn + "17: note: 1,497 more lines like line 11 (size of 0), from here to line 3009"}));
  EXPECT_EQ(checked.summary, "LIST.LST: 3,011 lines, 1 subject, 0 files on line, 0 off line, 0 bytes, 3,000 findings: "
                             "3,000 lines not counted as files");
  EXPECT_EQ(checked.status, 1);
}

TEST(CheckList, BinaryJunkGivesABoundedReportInCompilerForm) {
  // The seed is fixed and the C++ standard lays down this generator's output, so each run checks
  // the same bytes. A remainder is used below because the results of the standard distributions
  // may differ between libraries.
  std::mt19937 random(437);
  std::string junk;
  for (int i = 0; i < 1 << 20; ++i) {
    const auto byte = static_cast<char>(random() % 256);
    junk += byte == '\x1a' ? '\r' : byte;  // no end-of-file mark, so all of it is read
  }
  TempDir dir;
  const Checked checked = Check(dir, junk);
  EXPECT_EQ(checked.status, 1);
  // Check has already taken the summary out, so the one line above the limit is room for the note
  // that says how many findings are not shown.
  EXPECT_LE(checked.findings.size(), FindingLog::kMaxLines + 1);
  for (const std::string& line : checked.findings) {
    // ASSERT stops at the first bad line instead of printing up to a thousand of them.
    ASSERT_EQ(line.rfind("LIST.LST:", 0), 0u) << line;
    // Control bytes from the list must not reach the report raw: an escape or a carriage return
    // could upset a terminal that shows it.
    EXPECT_EQ(line.find_first_of("\x1b\r\t\f"), std::string::npos) << line;
  }
  EXPECT_NE(checked.summary.find(" findings"), std::string::npos) << checked.summary;
}

TEST(CheckList, AListThatCannotBeReadGivesStatus2AndSaysWhy) {
  TempDir dir;
  struct Case {
    std::string name;
    std::string error;
  };
  // Check would write a file first, so CheckList is called directly: with a name that is missing,
  // one that is a directory and one that is a pattern. The pattern is refused as a name and does
  // not count as a missing file.
  for (const Case& c : {Case{dir.Path("NONE.LST"), "No such file or directory"}, Case{dir.Root(), "Is a directory"},
                        Case{dir.Path("*.LST"), "Bad filename"}}) {
    const CheckResult result = CheckList(c.name, kToday);
    EXPECT_EQ(result.status, 2) << c.name;
    EXPECT_EQ(result.report, "") << c.name;
    // The error holds program, name and reason and ends its own line; the report beside it has not
    // even a summary.
    EXPECT_EQ(result.error, "catalox: " + c.name + ": " + c.error + "\n");
  }
}

TEST(CheckList, TheListIsFoundWithoutRegardToCase) {
  TempDir dir;
  dir.Write("MASTER.LST", CrLfFile(Board({"Utilities", Good("A.ZIP")})));
  // The file is written in capitals and asked for in small letters, so on a case-sensitive file
  // system the name as given does not exist and has to be matched to the real one.
  const CheckResult result = CheckList(dir.Path("master.lst"), kToday);
  EXPECT_EQ(result.status, 0) << result.error;
  EXPECT_NE(result.report.find("1 file on line"), std::string::npos) << result.report;
}

}  // namespace
}  // namespace catalox
