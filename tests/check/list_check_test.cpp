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

const std::int32_t kToday = DayNumberOf(2026, 12, 22);
const std::string kTotals = "    12 Files, 1000 Bytes In Database";

// A file line read as it looks.
std::string Good(const std::string& name) { return FileLine(name, "1000", "03/14/93", "A file read as it looks"); }

// A list around the body: eight lines of banner that the reader leaves out, so the body
// starts on line 9, and after it an empty line and the totals line.
Lines Board(const Lines& body) {
  Lines lines(8, std::string(40, '='));
  lines.insert(lines.end(), body.begin(), body.end());
  lines.push_back("");
  lines.push_back(kTotals);
  return lines;
}

struct Checked {
  Lines findings;  // the report without its summary line, the list's path shown as LIST.LST
  std::string summary;
  int status = -1;
  std::string error;
};

Checked Check(const TempDir& dir, const std::string& bytes) {
  const std::string path = dir.Write("LIST.LST", bytes);
  const CheckResult result = CheckList(path, kToday);
  Checked checked{{}, "", result.status, result.error};
  std::istringstream in(result.report);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(path, 0) == 0) line = "LIST.LST" + line.substr(path.size());
    checked.findings.push_back(line);
  }
  if (!checked.findings.empty()) {
    checked.summary = checked.findings.back();
    checked.findings.pop_back();
  }
  return checked;
}

struct ListCase {
  const char* name;
  Lines lines;
  Lines findings;
};

void PrintTo(const ListCase& c, std::ostream* out) { *out << c.name; }

class OneFinding : public ::testing::TestWithParam<ListCase> {};

TEST_P(OneFinding, IsReportedOnItsLineInCompilerForm) {
  const ListCase& c = GetParam();
  TempDir dir;
  const Checked checked = Check(dir, CrLfFile(c.lines));
  EXPECT_EQ(checked.findings, c.findings);
  EXPECT_EQ(checked.status, 1);
  EXPECT_EQ(checked.error, "");
}

const std::string kWarn = "LIST.LST:";
const std::string kNotCounted = ": warning: line is not counted as a file: ";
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
                          "at least 35)"}},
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
  const CheckResult result = CheckList(CATALOX_SOURCE_DIR "/examples/MASTER.LST", kToday);
  EXPECT_EQ(result.report, CATALOX_SOURCE_DIR
            "/examples/MASTER.LST: 48 lines, 6 subjects, 19 files on line, 4 off line, 11,907,014 bytes, 0 findings\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.error, "");
}

TEST(CheckList, TheSummaryCountsAsTheReaderDoes) {
  TempDir dir;
  const Checked checked =
      Check(dir, CrLfFile(Board({"Utilities", Good("A.ZIP"), FileLine("B.ZIP", "OFFLINE", "03/14/93", "On tape"),
                                 FileLine("C.ZIP", "1234567", "03/14/93", "Big one"), "", "Games", Good("D.ZIP")})));
  EXPECT_EQ(checked.findings, Lines{});
  EXPECT_EQ(checked.summary,
            "LIST.LST: 17 lines, 2 subjects, 3 files on line, 1 off line, 1,236,567 bytes, 0 findings");
  EXPECT_EQ(checked.status, 0);
}

TEST(CheckList, ALongRunOfOneFindingShowsTheFirstFewAndCountsTheRest) {
  Lines body = {"Utilities"};
  for (int i = 0; i < 40; ++i) body.push_back(FileLine("F" + std::to_string(i) + ".ZIP", "1000", "03-14-93", "Dash"));
  body.push_back(Good("GOOD.ZIP"));
  body.push_back(FileLine("LAST.ZIP", "1000", "03-14-93", "Dash"));
  body.push_back(Good("END.ZIP"));
  TempDir dir;
  const Checked checked = Check(dir, CrLfFile(Board(body)));
  const std::string dashes =
      kNotCounted + "date \"03-14-93\" is written with \"-\" (the reader needs \"/\" in columns 26 and 29)";
  // A file line read well ends the run: the line after it starts a new one.
  EXPECT_EQ(checked.findings, (Lines{kWarn + "10" + dashes, kWarn + "11" + dashes, kWarn + "12" + dashes,
                                     kWarn + "49: note: 37 more lines like line 10, the last of them here",
                                     kWarn + "51" + dashes}));
  EXPECT_EQ(checked.summary, "LIST.LST: 54 lines, 1 subject, 2 files on line, 0 off line, 2,000 bytes, 41 findings");
}

TEST(CheckList, AReportOfManyFindingsStopsAtItsLimit) {
  // Two faults by turns, so that no run is shortened.
  Lines body = {"Utilities"};
  for (int i = 0; i < 3000; ++i)
    body.push_back(FileLine("F.ZIP", i % 2 ? "offline" : "0", "03/14/93", "Not counted"));
  TempDir dir;
  const Checked checked = Check(dir, CrLfFile(Board(body)));
  ASSERT_EQ(checked.findings.size(), FindingLog::kMaxLines + 1);
  EXPECT_EQ(checked.findings.back(),
            "LIST.LST: note: 2,000 more findings are not shown: the report stops at 1,000 lines");
  EXPECT_EQ(checked.status, 1);
}

TEST(CheckList, BinaryJunkGivesABoundedReportInCompilerForm) {
  std::mt19937 random(437);
  std::string junk;
  for (int i = 0; i < 1 << 20; ++i) {
    const auto byte = static_cast<char>(random() % 256);
    junk += byte == '\x1a' ? '\r' : byte;  // no end-of-file mark, so all of it is read
  }
  TempDir dir;
  const Checked checked = Check(dir, junk);
  EXPECT_EQ(checked.status, 1);
  EXPECT_LE(checked.findings.size(), FindingLog::kMaxLines + 1);
  for (const std::string& line : checked.findings) {
    ASSERT_EQ(line.rfind("LIST.LST:", 0), 0u) << line;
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
  for (const Case& c : {Case{dir.Path("NONE.LST"), "File not found"}, Case{dir.Root(), "File not found"},
                        Case{dir.Path("*.LST"), "Bad filename"}}) {
    const CheckResult result = CheckList(c.name, kToday);
    EXPECT_EQ(result.status, 2) << c.name;
    EXPECT_EQ(result.report, "") << c.name;
    EXPECT_EQ(result.error, "catalox: " + c.name + ": " + c.error + "\n");
  }
}

TEST(CheckList, TheListIsFoundWithoutRegardToCase) {
  TempDir dir;
  dir.Write("MASTER.LST", CrLfFile(Board({"Utilities", Good("A.ZIP")})));
  const CheckResult result = CheckList(dir.Path("master.lst"), kToday);
  EXPECT_EQ(result.status, 0) << result.error;
  EXPECT_NE(result.report.find("1 file on line"), std::string::npos) << result.report;
}

}  // namespace
}  // namespace catalox
