/*
 * Checks how a log gathers findings and turns them into report lines. The tests feed it line
 * numbers and findings, then compare what Finish returns, so order, severity and wording all
 * count. Of builds a finding and Shown the report line expected for it, with the same text. Two
 * kinds, kA and kB, are enough to tell findings that fold together from those that stay apart.
 */
#include "check/finding_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace catalox {
namespace {

Finding Of(FindingKind kind, std::int64_t line) { return {kind, "finding on " + std::to_string(line)}; }

ReportLine Shown(std::int64_t line) { return {line, Severity::Warning, "finding on " + std::to_string(line)}; }

constexpr FindingKind kA = FindingKind::DateSeparator;
constexpr FindingKind kB = FindingKind::OfflineWord;

TEST(FindingLog, TheSameFindingAnywhereShowsThreeAndCountsTheRestInANoteWhereTheyStart) {
  FindingLog log(Severity::Warning, FindingLabel);
  for (const std::int64_t line : {10, 11, 12}) log.Add(line, Of(kA, line));
  log.Add(13, Of(kB, 13));
  for (const std::int64_t line : {20, 30, 40}) log.Add(line, Of(kA, line));
  EXPECT_EQ(log.Count(), 7);
  const std::vector<ReportLine> expected = {
      Shown(10),
      Shown(11),
      Shown(12),
      Shown(13),
      {20, Severity::Note, "3 more lines like line 10 (date written with \"-\" or \".\"), from here to line 40"}};
  EXPECT_EQ(log.Finish(), expected);
}

TEST(FindingLog, FindingsFoldByAllTheirProblemsAndANoteNeverStandsForOne) {
  FindingLog log;
  // Folding by the first kind alone would give seven alike and a note for four of them. By the
  // whole set there are four with both bits and three with one, and the fourth of the first group
  // is shown itself.
  const std::uint64_t both = KindBit(kA) | KindBit(kB);
  for (std::int64_t line = 1; line <= 4; ++line) log.Add(line, Finding{kA, "finding on " + std::to_string(line), both});
  for (std::int64_t line = 5; line <= 7; ++line) log.Add(line, Of(kA, line));
  EXPECT_EQ(log.Finish(),
            (std::vector<ReportLine>{Shown(1), Shown(2), Shown(3), Shown(4), Shown(5), Shown(6), Shown(7)}));
}

TEST(FindingLog, HeadLinesComeFirstOneLineGetsOneReportLineAndTheWholeListComesLast) {
  FindingLog log(Severity::Fixed);
  log.Add(0, Of(FindingKind::NoTotals, 0));
  log.Add(20, Of(kA, 20));
  log.Add(12, Of(kB, 12));  // made when the block that began on line 12 ended
  log.Add(20, Of(kB, 20));
  log.AddHead({0, Severity::Warning, "the list's layout"});
  log.AddHead({15, Severity::Note, "lines in it"}, 40);
  const std::vector<ReportLine> expected = {{0, Severity::Warning, "the list's layout"},
                                            {15, Severity::Note, "lines in it"},
                                            {12, Severity::Fixed, "finding on 12"},
                                            {20, Severity::Fixed, "finding on 20; finding on 20"},
                                            {0, Severity::Fixed, "finding on 0"}};
  EXPECT_EQ(log.Finish(), expected);
}

TEST(FindingLog, TheReportStopsAtItsLimitAndSaysHowManyFindingsItLeftOut) {
  FindingLog log(Severity::Warning, {}, "fix", "fixes");
  const auto limit = static_cast<std::int64_t>(FindingLog::kMaxLines);
  // Keys of their own, so that nothing folds; a head line takes one place of the report.
  log.AddHead({0, Severity::Warning, "head"});
  for (std::int64_t line = 1; line < limit + 10; ++line)
    log.Add(line, static_cast<std::uint64_t>(line), "finding on " + std::to_string(line));
  const std::vector<ReportLine> report = log.Finish();
  ASSERT_EQ(report.size(), FindingLog::kMaxLines + 1);
  EXPECT_EQ(report[FindingLog::kMaxLines - 1], Shown(limit - 1));
  EXPECT_EQ(report.back(),
            (ReportLine{0, Severity::Note, "10 more fixes are not shown: the report stops at 1,000 lines"}));
  EXPECT_EQ(log.Count(), limit + 9);
}

}  // namespace
}  // namespace catalox
