/*
 * Checks the findings that tell the keeper of a list why a line is not read as it looks. Three
 * functions are tried, each on its own kind of line: MissedFileLayout on lines the reader does not
 * count as files, MisreadSize and UploadDateFault on lines it does. ClassifyLine, the reader's own
 * test, either supplies the class or guards the case, so the examples stay tied to what the reader
 * really does. One case type and one comparison, ExpectFinding, serve the three suites, and the
 * texts are compared word for word.
 */
#include "check/file_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/list_check.h"
#include "listing/line_class.h"
#include "listing/list_lines.h"
#include "model/dates.h"

namespace catalox {
namespace {

using testing::FileLine;

// The text is not looked at when the kind is empty, so cases without a finding leave it blank.
struct LayoutCase {
  const char* name;
  std::string line;
  std::optional<FindingKind> kind;  // nothing: no finding
  std::string text;
};

// GoogleTest finds this by the argument's type and prints the case's name instead of the bytes of
// the struct.
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

// Compares a finding with its case, where no finding may be the right answer. The text in the
// first failure message is read only if that check fails, which means there is a finding to read.
// ASSERT_TRUE leaves this function, not the calling test, before an empty optional is used.
void ExpectFinding(const std::optional<Finding>& found, const LayoutCase& c) {
  if (!c.kind) {
    EXPECT_FALSE(found) << found->text;
    return;
  }
  ASSERT_TRUE(found);
  EXPECT_EQ(found->kind, *c.kind);
  EXPECT_EQ(found->text, c.text);
}

// Opens the finding for a line that is left out. A line taken as a subject header opens otherwise,
// as in ShortLineIsAHeader.
const std::string kNotCounted = "line is not counted as a file: ";

// Lines that the reader leaves out or takes as headers, with the class ClassifyLine gives.
class MissedLayout : public ::testing::TestWithParam<LayoutCase> {};

// The class is worked out here and not written in the cases, so a change in the reader's rules
// reaches these tests at once.
TEST_P(MissedLayout, SaysWhichTestOfTheReaderTheLineFails) {
  const LayoutCase& c = GetParam();
  ExpectFinding(MissedFileLayout(c.line, ClassifyLine(c.line)), c);
}

// FileLine ends the size at column 21, starts the date at column 24 and the description at column
// 33, so "Ab" gives 34 characters, one too few. Blanks added to a field move it: "OFFLINE  "
// stands in columns 13-19. Where a line has several problems, the kind is that of the first
// clause: the indented line is NameDot though its date and size are named too. In "03/ 4/93" both
// slashes are in place, so the blank gives no finding.
INSTANTIATE_TEST_SUITE_P(
    Cases, MissedLayout,
    ::testing::Values(
        LayoutCase{"NameWithoutDot", FileLine("README", "1000", "03/14/93", "Read me first"), FindingKind::NameDot,
                   kNotCounted + "name \"README\" has no \".\" (the reader needs one in columns 1-9)"},
        LayoutCase{"DotInColumnTen", FileLine("ABCDEFGHI.ZI", "1000", "03/14/93", "Nine before the dot"),
                   FindingKind::NameDot,
                   kNotCounted + "name \"ABCDEFGHI.ZI\" has its \".\" in column 10 (the reader needs it in columns 1-9)"},
        LayoutCase{"ThirtyFourCharacters", FileLine("ABCDEFGH.ZIP", "123456", "01/15/90", "Ab"),
                   FindingKind::ShortLine, kNotCounted + "it has 34 characters (the reader needs at least 35)"},
        LayoutCase{"ShortLineIsAHeader", "A.ZIP 100 01/15/90 Tool", FindingKind::ShortLine,
                   "file line of 23 characters is read as a subject header (a file line has at least 35); date "
                   "\"01/15/90\" stands in columns 11-18 (the reader needs MM/DD/YY in columns 24-31, \"/\" in columns "
                   "26 and 29); size \"100\" stands in columns 7-9 (the reader needs it in columns 13-21)"},
        // Every problem of a line in one finding, those of one field in one clause.
        LayoutCase{"DashDateTwoLeftAndACommaSize", "QM2.ZIP       7,307  10-03-91 Dash date, comma size",
                   FindingKind::DateSeparator,
                   kNotCounted + "date \"10-03-91\" is written with \"-\" and stands in columns 22-29 (the reader "
                                 "needs \"/\" in columns 26 and 29 of 24-31); size \"7,307\" is written with a thousands "
                                 "separator (the reader would count 7 bytes)"},
        LayoutCase{"IndentedByOne", " " + FileLine("ABCDEFGH.ZIP", "387214", "03/14/93", "Indented"),
                   FindingKind::NameDot,
                   kNotCounted + "name \"ABCDEFGH.ZIP\" has its \".\" in column 10 (the reader needs it in columns "
                                 "1-9); date \"03/14/93\" stands in columns 25-32 (the reader needs MM/DD/YY in columns "
                                 "24-31, \"/\" in columns 26 and 29); size \"387214\" stands in columns 17-22 (the "
                                 "reader needs it in columns 13-21)"},
        LayoutCase{"DateBeforeTheSize", "QM2.ZIP      03/14/93    1000 Date first", FindingKind::DateColumns,
                   kNotCounted + "date \"03/14/93\" stands in columns 14-21 (the reader needs MM/DD/YY in columns "
                                 "24-31, \"/\" in columns 26 and 29); size \"1000\" stands after the date (the reader "
                                 "needs the name, the size and the date in that order)"},
        LayoutCase{"MonthByName", FileLine("QM2.ZIP", "1000", "10 Mar 91", "Named month"), FindingKind::DateForm,
                   kNotCounted + "date \"10 Mar 91\" is written with the month's name (the reader needs MM/DD/YY in "
                                 "columns 24-31)"},
        LayoutCase{"NoSuchDayWithDots", FileLine("QM2.ZIP", "1000", "13.45.93", "Dots"), FindingKind::DateSeparator,
                   kNotCounted + "date \"13.45.93\" is written with \".\" and is not a valid date (the reader needs "
                                 "\"/\" in columns 26 and 29)"},
        LayoutCase{"BlankForAZero", FileLine("QM2.ZIP", "1000", "03/ 4/93", "Blank day"), std::nullopt, ""},
        LayoutCase{"DateWithDashes", FileLine("QM2.ZIP", "1000", "03-14-93", "Dashes in the date"),
                   FindingKind::DateSeparator,
                   kNotCounted + "date \"03-14-93\" is written with \"-\" (the reader needs \"/\" in columns 26 and 29)"},
        LayoutCase{"DateWithDots", FileLine("QM2.ZIP", "1000", "03.14.93", "Dots in the date"),
                   FindingKind::DateSeparator,
                   kNotCounted + "date \"03.14.93\" is written with \".\" (the reader needs \"/\" in columns 26 and 29)"},
        LayoutCase{"DateOneColumnLeft", FileLine("QM2.ZIP", "1000", "5/10/85 ", "Month of one digit"),
                   FindingKind::DateColumns,
                   kNotCounted + "date \"5/10/85\" stands in columns 24-30 (the reader needs MM/DD/YY in columns 24-31, "
                                 "\"/\" in columns 26 and 29)"},
        LayoutCase{"TabsForBlanks", "TELIX351.ZIP\t387214\t03/14/93 Telix terminal program", FindingKind::DateColumns,
                   kNotCounted + "date \"03/14/93\" stands in columns 21-28 (the reader needs MM/DD/YY in columns "
                                 "24-31, \"/\" in columns 26 and 29) (a tab counts as one column)"},
        LayoutCase{"OfflineInLowerCase", FileLine("QM3.ZIP", "offline", "03/14/93", "Kept on tape"),
                   FindingKind::OfflineWord,
                   kNotCounted + "\"offline\" is not in capitals (the reader needs \"OFFLINE\" in columns 15-21)"},
        LayoutCase{"OffDashLine", FileLine("QM3.ZIP", "OFF-LINE", "03/14/93", "Kept on tape"),
                   FindingKind::OfflineWord,
                   kNotCounted + "\"OFF-LINE\" is not \"OFFLINE\" (the reader needs \"OFFLINE\", in capitals, in "
                                 "columns 15-21)"},
        LayoutCase{"OfflineOneColumnLeft", FileLine("QM3.ZIP", "OFFLINE  ", "03/14/93", "Kept on tape"),
                   FindingKind::OfflineColumns,
                   kNotCounted + "\"OFFLINE\" stands in columns 13-19 (the reader needs it in columns 15-21)"},
        LayoutCase{"SizeZero", FileLine("QM4.ZIP", "0", "03/14/93", "Nothing in it"), FindingKind::SizeZero,
                   kNotCounted + "size \"0\" is 0 (the reader needs a size above 0, or \"OFFLINE\" in columns 15-21)"},
        LayoutCase{"SizeInTheNameColumns", "QM5.ZIP 1234" + std::string(10, ' ') + " 03/14/93 Size moved left",
                   FindingKind::SizeMisplaced,
                   kNotCounted + "size \"1234\" stands in columns 9-12 (the reader needs it in columns 13-21)"},
        // Lines that do not look like file lines give nothing.
        LayoutCase{"FileLine", FileLine("QM.ZIP", "1000", "03/14/93", "Read as it looks"), std::nullopt, ""},
        LayoutCase{"Prose", "Updated 12/01/93 by the sysop, call (555) 013-2400 for access", std::nullopt, ""},
        LayoutCase{"ProseWithNumbers", "Node 1 (555) 013-2400  *  Node 2 (555) 013-9600", std::nullopt, ""},
        LayoutCase{"VersionNote", "Version 2.0 1234 01/01/93 is the last of the shareware series", std::nullopt, ""},
        LayoutCase{"TotalsLine", "  1,046 Files, 52814399 Bytes In Database", std::nullopt, ""},
        LayoutCase{"Continuation", std::string(32, ' ') + "| Needs 640K and a 16550 UART", std::nullopt, ""},
        LayoutCase{"Header", "Communications Programs", std::nullopt, ""}));

class SizeRead : public ::testing::TestWithParam<LayoutCase> {};

// Here the line is counted as a file but perhaps with the wrong size. The class is asserted first,
// because a line the reader leaves out belongs to the suite above.
TEST_P(SizeRead, SaysWhatTheReaderCountsForASizeWrittenOtherwise) {
  const LayoutCase& c = GetParam();
  ASSERT_EQ(ClassifyLine(c.line), LineClass::OnlineFile);
  ExpectFinding(MisreadSize(c.line), c);
}

// The reader's number ends at the first character that is not a digit: "7,307" counts as 7 and
// "387K" as 387. In PastColumn21 the size fills columns 16-22, so its last digit is cut off and
// 3872141 becomes 387,214. A size may stand anywhere in columns 13-21, even after a tab, without a
// finding.
INSTANTIATE_TEST_SUITE_P(
    Cases, SizeRead,
    ::testing::Values(
        LayoutCase{"Comma", FileLine("TELIX.ZIP", "7,307", "03/14/93", "Telix"), FindingKind::SizeSeparator,
                   "size \"7,307\" is written with a thousands separator: the reader counts 7 bytes"},
        LayoutCase{"Dots", FileLine("TELIX.ZIP", "1.234.567", "03/14/93", "Telix"), FindingKind::SizeSeparator,
                   "size \"1.234.567\" is written with a thousands separator: the reader counts 1 byte"},
        LayoutCase{"Kilobytes", FileLine("TELIX.ZIP", "387K", "03/14/93", "Telix"), FindingKind::SizeForm,
                   "size \"387K\" is not a number of bytes: the reader counts 387 bytes"},
        LayoutCase{"PastColumn21", "TELIX351.ZIP   3872141 03/14/93 One column too far", FindingKind::SizeCut,
                   "size \"3872141\" runs past column 21: the reader reads columns 13-21 and counts 387,214 bytes"},
        LayoutCase{"Plain", FileLine("TELIX.ZIP", "387214", "03/14/93", "Telix"), std::nullopt, ""},
        LayoutCase{"LeftAligned", "TELIX.ZIP   387214     03/14/93 Telix", std::nullopt, ""},
        LayoutCase{"AfterATab", FileLine("TELIX.ZIP", "\t7", "03/14/93", "Telix"), std::nullopt, ""}));

class UploadDate : public ::testing::TestWithParam<LayoutCase> {};

// The file is counted whatever its date, so these findings concern the recent uploads alone. Today
// is given as a fixed day, 2026-12-22, which keeps the results the same on whatever day the tests
// run.
TEST_P(UploadDate, SaysWhyAFileIsNoRecentUpload) {
  const LayoutCase& c = GetParam();
  ASSERT_EQ(ClassifyLine(c.line), LineClass::OnlineFile);
  ExpectFinding(UploadDateFault(c.line, DayNumberOf(2026, 12, 22)), c);
}

// One day ahead is allowed: 12/23/26 gives no finding and 12/24/26 does. The year 56 is taken as
// 2056 and so lies in the future, while 93 is 1993, and an old date is no fault. A year of four
// digits runs from column 30 to 33, of which the reader sees the first two, hence "05/10/19".
INSTANTIATE_TEST_SUITE_P(
    Cases, UploadDate,
    ::testing::Values(
        LayoutCase{"Invalid", FileLine("BAD.ZIP", "1000", "13/45/93", "No such day"), FindingKind::InvalidDate,
                   "date \"13/45/93\" is not a valid date: the file is counted but is never a recent upload"},
        LayoutCase{"YearOfJunk", FileLine("FUT.ZIP", "1000", "01/29/56", "Read as 2056"), FindingKind::FutureDate,
                   "date \"01/29/56\" is later than tomorrow: the file is counted but is not a recent upload"},
        LayoutCase{"DayAfterTomorrow", FileLine("FUT.ZIP", "1000", "12/24/26", "Two days on"),
                   FindingKind::FutureDate,
                   "date \"12/24/26\" is later than tomorrow: the file is counted but is not a recent upload"},
        LayoutCase{"FourDigitYear", FileLine("OLD.ZIP", "1000", "05/10/1993", "Four digits"), FindingKind::DateLong,
                   "date \"05/10/1993\" runs past column 31: the reader reads only \"05/10/19\""},
        LayoutCase{"Tomorrow", FileLine("NEW.ZIP", "1000", "12/23/26", "A board clock behind"), std::nullopt, ""},
        LayoutCase{"Today", FileLine("NEW.ZIP", "1000", "12/22/26", "Uploaded today"), std::nullopt, ""},
        LayoutCase{"Old", FileLine("OLD.ZIP", "1000", "03/14/93", "Of 1993"), std::nullopt, ""}));

}  // namespace
}  // namespace catalox
