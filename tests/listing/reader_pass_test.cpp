// What a reading leaves in the tables and totals (the batch presentation drives the pass).
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "listing/reader_rig.h"
#include "listing/subject_summary.h"
#include "model/text_layout.h"

namespace catalox {
namespace {

using testing::CrLfFile;
using testing::FileLine;
using testing::ReaderRig;

// What a summary holds when none was stored for its subject: 36 NULs. A stored summary that has no
// files to report is 36 blanks instead, so the tests can tell the two apart.
const std::string kFresh36(36, '\0');

// The default date lies between the rig's cutoff (06/15/90) and its today (07/15/90), so a file
// made without a date also counts as a recent upload.
std::string Online(const std::string& name, int size, const std::string& date = "07/01/90") {
  return FileLine(name, std::to_string(size), date, "A file of " + name);
}
// The word OFFLINE stands where the size would be, so such a line adds to the file and offline
// counts but brings no bytes and no upload entry.
std::string Offline(const std::string& name, const std::string& date = "07/01/90") {
  return FileLine(name, "OFFLINE", date, "Gone " + name);
}
// Blank name columns, then text from column 13 on: the reading takes this as more about the file
// above, not as a new file or header.
const std::string kContinuation = std::string(12, ' ') + std::string(30, 'c');

TEST(ReaderPass, CountsASubjectAndStoresItsSummariesAtTheBlankLine) {
  ReaderRig rig;
  const std::vector<std::string> lines = {"Utilities", Online("A.ZIP", 100), Online("B.ZIP", 200),
                                          Online("C.ZIP", 300), ""};
  ASSERT_EQ(rig.Batch(CrLfFile(lines)), ReadOutcome::Read);
  const ListTotals& t = rig.tables.totals;
  EXPECT_EQ(t.subjectCount, 1);
  EXPECT_EQ(t.fileCount, 3);
  EXPECT_EQ(t.onlineCount, 3);
  EXPECT_EQ(t.offlineCount, 0);
  // 100 + 200 + 300; databaseBytes stays 0 below because it comes from a totals line, which this
  // list lacks.
  EXPECT_EQ(t.totalBytes, 600);
  EXPECT_EQ(t.uploadCount, 3);
  EXPECT_EQ(t.databaseBytes, 0);
  const SubjectEntry& s = rig.tables.subjects[0];
  // The number is right-aligned in five columns, then " - " and the name, padded with blanks to
  // 42.
  EXPECT_EQ(SubjectTitle(s), FixedWidth("    1 - Utilities", 42));
  EXPECT_EQ(OnlineSummary(s), "    3 Files, Using         600 Bytes");
  EXPECT_EQ(OfflineSummary(s), std::string(36, ' '));
  EXPECT_EQ(s.onlineFiles, 3);
  EXPECT_EQ(s.offlineFiles, 0);
  EXPECT_EQ(s.onlineBytes, 600);
  // The table starts with 300 entries, so its size says nothing about how many are in use;
  // uploadCount does. Entries from index 3 on still hold NULs.
  EXPECT_EQ(rig.tables.uploads.size(), 300u);
  EXPECT_EQ(rig.tables.uploads[1].line, FixedWidth(lines[2], 80));
  // The key is the first eight characters of the name column, dot included, so a short name keeps
  // its padding blanks.
  EXPECT_EQ(rig.tables.uploads[1].nameKey, "B.ZIP   ");
  EXPECT_EQ(rig.tables.uploads[1].dayNumber, DateToDayNumber("07/01/90"));
  EXPECT_EQ(rig.tables.uploads[3].nameKey, std::string(8, '\0'));
  EXPECT_EQ(SubjectTitle(rig.tables.subjects[1]), std::string(42, '\0'));
}

struct SummaryCase {
  const char* name;
  std::vector<std::string> lines;
  // Summaries are looked up in subjects[0] alone; what a later subject gets is not seen by these
  // cases.
  std::string onlineSummary;  // of subject 1
  std::string offlineSummary;
};

class SummaryRule : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(SummaryRule, StoresSummariesOnlyWhenABlankLineClosesTheFiles) {
  ReaderRig rig;
  ASSERT_EQ(rig.Batch(CrLfFile(GetParam().lines)), ReadOutcome::Read);
  EXPECT_EQ(OnlineSummary(rig.tables.subjects[0]), GetParam().onlineSummary);
  EXPECT_EQ(OfflineSummary(rig.tables.subjects[0]), GetParam().offlineSummary);
}

// "1 File," is followed by two blanks so that it is as wide as "3 Files," and the byte figures
// line up. In NextHeaderBeforeTheBlank the blank line closes Tools, so Games keeps its NULs.
// OfflineAndOnline mixes the kinds: one online file of 9 bytes, and two offline ones that are
// reported with 0 bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, SummaryRule,
    ::testing::Values(
        SummaryCase{"OneFile", {"Games", Online("A.ZIP", 100), ""}, "    1 File,  Using         100 Bytes",
                    std::string(36, ' ')},
        SummaryCase{"NoClosingBlankLine", {"Games", Online("A.ZIP", 100), Online("B.ZIP", 5)}, kFresh36, kFresh36},
        SummaryCase{"ContinuationLinesOfTheLastFile",
                    {"Games", Online("A.ZIP", 100), kContinuation, kContinuation, ""},
                    "    1 File,  Using         100 Bytes", std::string(36, ' ')},
        SummaryCase{"OtherLineBeforeTheBlank", {"Games", Online("A.ZIP", 100), "X", ""}, kFresh36, kFresh36},
        SummaryCase{"NextHeaderBeforeTheBlank", {"Games", Online("A.ZIP", 100), "Tools", Online("B.ZIP", 7), ""},
                    kFresh36, kFresh36},
        SummaryCase{"OfflineAndOnline", {"Games", Offline("A.ZIP"), Online("B.ZIP", 9), Offline("C.ZIP"), ""},
                    "    1 File,  Using           9 Bytes", "    2 Files, OFF-LINE, Using 0 Bytes"}),
    [](const ::testing::TestParamInfo<SummaryCase>& info) { return std::string(info.param.name); });

// Two levels of counting: the subject's figures restart at a header, while the list's totals run
// on. Tools must therefore show 40 bytes, not 340, and the total must be 100 + 200 + 40.
TEST(ReaderPass, EachHeaderStartsTheSubjectCountsAgain) {
  ReaderRig rig;
  ASSERT_EQ(rig.Batch(CrLfFile({"Games", Online("A.ZIP", 100), Online("B.ZIP", 200), "Tools",
                                Online("C.ZIP", 40), ""})),
            ReadOutcome::Read);
  EXPECT_EQ(OnlineSummary(rig.tables.subjects[0]), kFresh36);
  EXPECT_EQ(SubjectTitle(rig.tables.subjects[1]), FixedWidth("    2 - Tools", 42));
  EXPECT_EQ(OnlineSummary(rig.tables.subjects[1]), "    1 File,  Using          40 Bytes");
  EXPECT_EQ(rig.tables.totals.totalBytes, 340);
}

// The rig's today is 07/15/90 and its cutoff 06/15/90. No file is uploaded after tomorrow: a
// later date (01/01/38 reads as 2038) is counted but is no recent upload.
TEST(ReaderPass, EntersOnlineFilesDatedFromTheCutoffToTomorrow) {
  ReaderRig rig;
  // The sizes run from 1 to 8, so the byte total of 36 proves that each online file was added
  // once, even those whose date is out of range or has a month 13.
  ASSERT_EQ(rig.Batch(CrLfFile({"Games", Online("BEFORE.ZIP", 1, "06/14/90"), Online("EXACT.ZIP", 2, "06/15/90"),
                                Online("TODAY.ZIP", 3, "07/15/90"), Online("TOMORROW.ZIP", 4, "07/16/90"),
                                Online("LATER.ZIP", 5, "07/17/90"), Online("JUNK.ZIP", 6, "01/01/38"),
                                Online("BADDATE.ZIP", 7, "13/01/90"), Online("PADDED.ZIP", 8, " 7/ 1/90"),
                                Offline("OFF.ZIP", "06/20/90"), ""})),
            ReadOutcome::Read);
  const ListTotals& t = rig.tables.totals;
  EXPECT_EQ(t.fileCount, 9);
  EXPECT_EQ(t.onlineCount, 8);
  EXPECT_EQ(t.offlineCount, 1);
  EXPECT_EQ(t.totalBytes, 36);
  ASSERT_EQ(t.uploadCount, 4);
  std::vector<std::string> names;
  // Only the first uploadCount entries are read, in the order of the list. Names are cut to eight
  // characters: EXACT.ZIP gives EXACT.ZI.
  for (int n = 0; n < 4; ++n) names.push_back(rig.tables.uploads[static_cast<std::size_t>(n)].nameKey);
  EXPECT_EQ(names, (std::vector<std::string>{"EXACT.ZI", "TODAY.ZI", "TOMORROW", "PADDED.Z"}));
  EXPECT_EQ(rig.tables.uploads[3].dayNumber, DateToDayNumber("07/01/90")) << "a blank pads the month and day";
  EXPECT_EQ(rig.tables.uploads[4].dayNumber, 0);
}

TEST(ReaderPass, TotalsLinesSetDatabaseBytesAndReadingGoesOn) {
  ReaderRig rig;
  ASSERT_EQ(rig.Batch(CrLfFile({"Games", Online("A.ZIP", 100), "", "  812 Files,  35261442 Bytes In Database",
                                "Tools", Online("B.ZIP", 50), "", "1,812 Files, 4444 Bytes In Database"})),
            ReadOutcome::Read);
  // The later totals line replaces the figure of the earlier one, 35261442; the two are not added.
  EXPECT_EQ(rig.tables.totals.databaseBytes, 4444);
  EXPECT_EQ(rig.tables.totals.subjectCount, 2);
  EXPECT_EQ(rig.tables.totals.onlineCount, 2);
  EXPECT_EQ(OnlineSummary(rig.tables.subjects[1]), "    1 File,  Using          50 Bytes");
}

// The blank line after A.ZIP would close a subject, but none is open yet. Nothing may be written
// for it, and Games must still become number 1 in the first entry, with its summary unset because
// no blank line follows B.ZIP.
TEST(ReaderPass, FileLinesBeforeTheFirstHeaderAreCountedButStoreNoTotals) {
  ReaderRig rig;
  ASSERT_EQ(rig.Batch(CrLfFile({Online("A.ZIP", 100), "", "Games", Online("B.ZIP", 5)})), ReadOutcome::Read);
  EXPECT_EQ(rig.tables.totals.fileCount, 2);
  EXPECT_EQ(rig.tables.totals.subjectCount, 1);
  EXPECT_EQ(SubjectTitle(rig.tables.subjects[0]), FixedWidth("    1 - Games", 42));
  EXPECT_EQ(OnlineSummary(rig.tables.subjects[0]), kFresh36);
  EXPECT_EQ(rig.tables.subjects.size(), 250u);
}

TEST(ReaderPass, TablesGrowPastTheirFirstSizesAndKeepEveryEntry) {
  ReaderRig rig;
  std::vector<std::string> lines;
  // 260 subjects exceed the 250 entries the table starts with, and 520 uploads exceed its 300, so
  // both must grow during the pass.
  for (int n = 1; n <= 260; ++n) {
    lines.push_back("Subject " + std::to_string(n));
    lines.push_back(Online("F" + std::to_string(n) + "A.ZIP", n));
    lines.push_back(Online("F" + std::to_string(n) + "B.ZIP", 1));
    lines.push_back("");
  }
  ASSERT_EQ(rig.Batch(CrLfFile(lines)), ReadOutcome::Read);
  EXPECT_EQ(rig.tables.totals.subjectCount, 260);
  EXPECT_EQ(rig.tables.totals.uploadCount, 520);
  ASSERT_EQ(rig.tables.subjects.size(), 260u);
  ASSERT_EQ(rig.tables.uploads.size(), 520u);
  EXPECT_EQ(SubjectTitle(rig.tables.subjects[259]), FixedWidth("  260 - Subject 260", 42));
  EXPECT_EQ(OnlineSummary(rig.tables.subjects[259]), "    2 Files, Using         261 Bytes");
  // The first entry past the starting size. With two uploads to a subject, index 300 is the first
  // file of subject 151 (300 / 2 + 1), and index 519 the second file of subject 260.
  EXPECT_EQ(rig.tables.uploads[300].nameKey, "F151A.ZI");
  EXPECT_EQ(rig.tables.uploads[519].nameKey, "F260B.ZI");
}

// The boundary of growing: the 300th upload fills the last entry, and a full table must not be
// enlarged until another one comes.
TEST(ReaderPass, ExactlyThreeHundredUploadsKeepTheTableAtThreeHundred) {
  ReaderRig rig;
  std::vector<std::string> lines = {"Games"};
  for (int n = 1; n <= 300; ++n) lines.push_back(Online("G" + std::to_string(n) + ".ZIP", 1));
  ASSERT_EQ(rig.Batch(CrLfFile(lines)), ReadOutcome::Read);
  EXPECT_EQ(rig.tables.totals.uploadCount, 300);
  EXPECT_EQ(rig.tables.uploads.size(), 300u);
  EXPECT_EQ(rig.tables.uploads[299].nameKey, "G300.ZIP");
}

TEST(ReaderPass, CountsPast32767AndBytesPast2GiBDoNotWrap) {
  ReaderRig rig;
  std::vector<std::string> lines = {"Big"};
  // Dates before the cutoff keep these files out of the uploads table, so only counts and bytes
  // are put to the test.
  for (int n = 0; n < 40000; ++n) lines.push_back(Online("F.ZIP", 999999, "01/01/80"));
  lines.push_back(Online("G.ZIP", 999999999, "01/01/80"));
  lines.push_back(Online("H.ZIP", 999999999, "01/01/80"));
  lines.push_back(Online("I.ZIP", 999999999, "01/01/80"));
  lines.push_back("");
  ASSERT_EQ(rig.Batch(CrLfFile(lines)), ReadOutcome::Read);
  EXPECT_EQ(rig.tables.totals.fileCount, 40003);
  // The LL suffixes make the sum 64-bit; it is 42,999,959,997, far past what an int holds.
  EXPECT_EQ(rig.tables.totals.totalBytes, 40000LL * 999999 + 3LL * 999999999);
  const std::string summary = OnlineSummary(rig.tables.subjects[0]);
  EXPECT_EQ(summary.size(), 36u);
  EXPECT_EQ(summary.substr(0, 5), "%,003");  // 40,003 overflows "####,"
  // The field has room for eight digits, so a % marks the overflow and the low digits of
  // 42,999,959,997 remain: 99,959,997. The summary keeps its 36 characters.
  EXPECT_EQ(summary.substr(19, 11), "%99,959,997");
}

// A size column in exponent form reads as a number beyond any count; the byte figures hold
// at the largest one instead of wrapping.
TEST(ReaderPass, SizesInExponentFormHoldTheBytesAtTheLargestCount) {
  ReaderRig rig;
  // Two such files are needed: the first brings the sum to the largest count, the second shows
  // that adding to it does not wrap. FileLine is called directly because Online takes the size as
  // an int.
  const std::vector<std::string> lines = {"Huge", FileLine("A.ZIP", "9E99", "01/01/80", "A huge one"),
                                          FileLine("B.ZIP", "9E99", "01/01/80", "Another"), ""};
  ASSERT_EQ(rig.Batch(CrLfFile(lines)), ReadOutcome::Read);
  EXPECT_EQ(rig.tables.totals.onlineCount, 2);
  EXPECT_EQ(rig.tables.totals.totalBytes, std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(OnlineSummary(rig.tables.subjects[0]).substr(19, 11), "%54,775,807");  // mask overflow
}

TEST(ReaderPass, AnLfOnlyListReadsLineByLine) {
  ReaderRig rig;
  // The first line end makes this an LF file. The CR before the second LF is dropped, and the last
  // LF gives the blank line that closes Games.
  ASSERT_EQ(rig.Batch("Games\n" + Online("A.ZIP", 100) + "\r\n\n"), ReadOutcome::Read);
  EXPECT_EQ(rig.tables.totals.onlineCount, 1);
  EXPECT_EQ(OnlineSummary(rig.tables.subjects[0]), "    1 File,  Using         100 Bytes");
}

TEST(ReaderPass, AnEmptyListLeavesTheTotalsAtZero) {
  ReaderRig rig;
  rig.tables.totals.fileCount = 9;  // left over from an earlier reading
  ASSERT_EQ(rig.Batch(""), ReadOutcome::Read);
  EXPECT_EQ(rig.tables.totals.fileCount, 0);
  EXPECT_EQ(rig.tables.totals.subjectCount, 0);
}

TEST(ReaderPass, AMissingListIsReportedAndAStopEndsThePass) {
  ReaderRig rig;
  // No list has been written yet, so opening the rig's source fails. The error carries both a text
  // for the user and the system's reason.
  EXPECT_EQ(rig.Keep(testing::ReadQuietly(rig.Source(), ReadSettingsOf(rig.settings), rig.host)),
            ReadOutcome::OpenFailed);
  EXPECT_EQ(rig.error.Text(), "File not found");
  EXPECT_EQ(rig.error.Reason(), "No such file or directory");

  // The stop is requested before the pass begins, yet the header is still counted and the file
  // line is not: the pass handles one line before it gives way.
  rig.host.RequestStop();
  EXPECT_EQ(rig.Batch(CrLfFile({"Games", Online("A.ZIP", 100), ""})), ReadOutcome::Stopped);
  EXPECT_EQ(rig.tables.totals.subjectCount, 1);
  EXPECT_EQ(rig.tables.totals.fileCount, 0);
}

}  // namespace
}  // namespace catalox
