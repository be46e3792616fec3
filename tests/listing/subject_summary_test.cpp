/*
 * Checks the fixed-width texts made for a subject: the online and offline summaries of 36
 * characters and the numbered title of 42. The texts are first made from bare figures, then from a
 * SubjectEntry, which must give the same texts for the same figures. A limit on the size of an
 * entry closes the tests.
 */
#include "listing/subject_summary.h"

#include <gtest/gtest.h>

#include <string>

#include "listing/list_model.h"

namespace catalox {
namespace {

TEST(SubjectSummary, OnlineSummaryIsThirtySixCharacters) {
  EXPECT_EQ(OnlineSummary(3, 600), "    3 Files, Using         600 Bytes");
  // The singular takes a second space after its comma, so that Using and the byte figure stay in
  // the same columns as in the plural.
  EXPECT_EQ(OnlineSummary(1, 1234567), "    1 File,  Using   1,234,567 Bytes");
  EXPECT_EQ(OnlineSummary(0, 0), std::string(36, ' '));
  // Figures too wide for their masks keep the width and show the overflow mark.
  const std::string wide = OnlineSummary(40000, 12345678901);
  EXPECT_EQ(wide.size(), 36u);
  // Column 0 starts the five columns of the count and column 19 the eleven of the byte figure, so
  // each field shows its own mark. With its commas 12,345,678,901 needs fourteen characters.
  EXPECT_EQ(wide[0], '%');
  EXPECT_EQ(wide[19], '%');
}

TEST(SubjectSummary, OfflineSummaryIsThirtySixCharacters) {
  EXPECT_EQ(OfflineSummary(2), "    2 Files, OFF-LINE, Using 0 Bytes");
  EXPECT_EQ(OfflineSummary(1), "    1 File,  OFF-LINE, Using 0 Bytes");
  EXPECT_EQ(OfflineSummary(0), std::string(36, ' '));
}

TEST(SubjectSummary, TitleNumberEndsInColumnFive) {
  // Five columns of number, three of dash and spaces and 34 for the header make 42, so the five
  // letters of Games leave 29 spaces.
  EXPECT_EQ(SubjectTitle(7, "Games"), "    7 - Games" + std::string(29, ' '));
  EXPECT_EQ(SubjectTitle(42, "Games").substr(0, 13), "   42 - Games");
  EXPECT_EQ(SubjectTitle(250, "Games").substr(0, 13), "  250 - Games");
  EXPECT_EQ(SubjectTitle(1000, "Games").substr(0, 13), " 1000 - Games");
  const std::string header(33, 'H');
  EXPECT_EQ(SubjectTitle(1, header), "    1 - " + header + " ");
  EXPECT_EQ(SubjectTitle(1, std::string(40, 'H')).size(), 42u);
}

// An entry keeps its header and figures; its texts are made from them, and a created entry's
// texts hold code 0, as a fresh table's fields did.
TEST(SubjectSummary, AnEntryMakesItsTextsFromItsFigures) {
  const SubjectEntry fresh;
  EXPECT_EQ(SubjectTitle(fresh), std::string(42, '\0'));
  EXPECT_EQ(OnlineSummary(fresh), std::string(36, '\0'));
  EXPECT_EQ(OfflineSummary(fresh), std::string(36, '\0'));
  EXPECT_FALSE(HasOnlineSummary(fresh));
  EXPECT_FALSE(HasOfflineSummary(fresh));

  const std::string header(33, 'H');
  for (const std::int32_t number : {1, 250, 99999, 123456}) {
    SubjectEntry entry = StartedSubject(number, header);
    EXPECT_EQ(SubjectTitle(entry), SubjectTitle(number, header)) << number;
    EXPECT_EQ(OnlineSummary(entry), std::string(36, '\0')) << "no summaries before a blank line";
    entry.summariesStored = true;
    entry.onlineFiles = 40000;
    entry.onlineBytes = 12345678901;
    EXPECT_EQ(OnlineSummary(entry), OnlineSummary(40000, 12345678901));
    // Once the summaries are stored, a count of zero gives spaces, no longer code 0.
    EXPECT_EQ(OfflineSummary(entry), std::string(36, ' '));
    EXPECT_TRUE(HasOnlineSummary(entry));
    EXPECT_FALSE(HasOfflineSummary(entry)) << "a blank summary is not shown";
  }
  EXPECT_EQ(StartedSubject(1, std::string(40, 'H')).Header(), header) << "a header has 33 characters at most";
}

TEST(SubjectSummary, AnEntryStaysSmall) {
  // At 64 bytes an entry, 500,000 subjects take 32,000,000 bytes.
  EXPECT_LE(sizeof(SubjectEntry), 64u) << "a list of half a million subjects keeps its table in memory";
}

}  // namespace
}  // namespace catalox
