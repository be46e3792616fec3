#include "check/finding_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace catalox {
namespace {

Finding Of(FindingKind kind, std::int64_t line) { return {kind, "finding on " + std::to_string(line)}; }

ReportLine Shown(std::int64_t line) { return {line, false, "finding on " + std::to_string(line)}; }

constexpr FindingKind kA = FindingKind::DateSeparator;
constexpr FindingKind kB = FindingKind::OfflineWord;

TEST(FindingLog, ARunOfOneKindShowsThreeAndCountsTheRestInANoteOnTheLastLine) {
  FindingLog log;
  for (std::int64_t line = 10; line < 16; ++line) log.Add(line, Of(kA, line));
  EXPECT_EQ(log.Count(), 6);
  const std::vector<ReportLine> expected = {Shown(10), Shown(11), Shown(12),
                                            {15, true, "3 more lines like line 10, the last of them here"}};
  EXPECT_EQ(log.Finish(), expected);
}

TEST(FindingLog, ANoteNeverStandsForASingleFinding) {
  FindingLog log;
  for (std::int64_t line = 1; line <= 4; ++line) log.Add(line, Of(kA, line));
  EXPECT_EQ(log.Finish(), (std::vector<ReportLine>{Shown(1), Shown(2), Shown(3), Shown(4)}));
}

TEST(FindingLog, AnotherKindOrABreakEndsTheRun) {
  FindingLog log;
  log.Add(1, Of(kA, 1));
  log.Add(2, Of(kA, 2));
  log.Add(3, Of(kB, 3));
  log.Add(4, Of(kA, 4));
  log.Add(5, Of(kA, 5));
  log.BreakRun();  // a file line read well
  log.Add(7, Of(kA, 7));
  log.Add(8, Of(kA, 8));
  EXPECT_EQ(log.Finish(), (std::vector<ReportLine>{Shown(1), Shown(2), Shown(3), Shown(4), Shown(5), Shown(7),
                                                   Shown(8)}));
}

TEST(FindingLog, TheReportIsInLineOrderWithFindingsOnTheWholeListLast) {
  FindingLog log;
  log.Add(0, Of(FindingKind::NoSubjects, 0));
  log.Add(20, Of(kA, 20));
  log.Add(12, Of(kB, 12));  // made when the block that began on line 12 ended
  log.Add(20, Of(kB, 20));
  const std::vector<ReportLine> expected = {Shown(12), Shown(20), Shown(20), Shown(0)};
  EXPECT_EQ(log.Finish(), expected);
}

TEST(FindingLog, TheReportStopsAtItsLimitAndSaysHowManyFindingsItLeftOut) {
  FindingLog log;
  const auto limit = static_cast<std::int64_t>(FindingLog::kMaxLines);
  for (std::int64_t line = 1; line < limit; ++line) log.Add(line, Of(line % 2 ? kA : kB, line));
  // A run begins on the last line the report keeps; the two after it and the note for the
  // seven after those are left out.
  for (std::int64_t line = limit; line < limit + 10; ++line) log.Add(line, Of(FindingKind::Duplicate, line));
  const std::vector<ReportLine> report = log.Finish();
  ASSERT_EQ(report.size(), FindingLog::kMaxLines + 1);
  EXPECT_EQ(report[FindingLog::kMaxLines - 1], Shown(limit));
  EXPECT_EQ(report.back(), (ReportLine{0, true, "9 more findings are not shown: the report stops at 1,000 lines"}));
  EXPECT_EQ(log.Count(), limit + 9);
}

}  // namespace
}  // namespace catalox
