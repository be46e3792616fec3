#include "listing/subject_summary.h"

#include <gtest/gtest.h>

#include <string>

#include "listing/list_model.h"

namespace catalox {
namespace {

TEST(SubjectSummary, OnlineSummaryIsThirtySixCharacters) {
  EXPECT_EQ(OnlineSummary(3, 600), "    3 Files, Using         600 Bytes");
  EXPECT_EQ(OnlineSummary(1, 1234567), "    1 File,  Using   1,234,567 Bytes");
  EXPECT_EQ(OnlineSummary(0, 0), std::string(36, ' '));
  // Figures too wide for their masks keep the width and show the overflow mark.
  const std::string wide = OnlineSummary(40000, 12345678901);
  EXPECT_EQ(wide.size(), 36u);
  EXPECT_EQ(wide[0], '%');
  EXPECT_EQ(wide[19], '%');
}

TEST(SubjectSummary, OfflineSummaryIsThirtySixCharacters) {
  EXPECT_EQ(OfflineSummary(2), "    2 Files, OFF-LINE, Using 0 Bytes");
  EXPECT_EQ(OfflineSummary(1), "    1 File,  OFF-LINE, Using 0 Bytes");
  EXPECT_EQ(OfflineSummary(0), std::string(36, ' '));
}

TEST(SubjectSummary, TitleNumberEndsInColumnFive) {
  EXPECT_EQ(SubjectTitle(7, "Games"), "    7 - Games" + std::string(29, ' '));
  EXPECT_EQ(SubjectTitle(42, "Games").substr(0, 13), "   42 - Games");
  EXPECT_EQ(SubjectTitle(250, "Games").substr(0, 13), "  250 - Games");
  EXPECT_EQ(SubjectTitle(1000, "Games").substr(0, 13), " 1000 - Games");
  const std::string header(33, 'H');
  EXPECT_EQ(SubjectTitle(1, header), "    1 - " + header + " ");
  EXPECT_EQ(SubjectTitle(1, std::string(40, 'H')).size(), 42u);
}

TEST(SubjectSummary, OnlyASummaryOfTheReadingCountsAsStored) {
  EXPECT_TRUE(SummaryStored(OnlineSummary(3, 600)));
  EXPECT_TRUE(SummaryStored(OfflineSummary(1)));
  EXPECT_FALSE(SummaryStored(std::string(36, ' ')));
  EXPECT_FALSE(SummaryStored(SubjectEntry{}.onlineSummary)) << "code 0 as the table was created";
  std::string partly = OnlineSummary(3, 600);
  partly[10] = '\0';
  EXPECT_FALSE(SummaryStored(partly)) << "a code-0 byte must never reach a listing";
}

}  // namespace
}  // namespace catalox
