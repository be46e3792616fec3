// The new list's rules stepped over the classes of a list's lines: what each line becomes.
#include "listing/new_list_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace catalox {
namespace {

using C = LineClass;
using S = NewListStep;

std::vector<S> Steps(const std::vector<C>& classes, bool startsTheList = true) {
  NewListRules rules(startsTheList);
  std::vector<S> steps;
  for (const C c : classes) steps.push_back(rules.Step(c));
  return steps;
}

TEST(NewListRules, StepTheHeadTheBodyAndTheEnd) {
  // Eight head lines of any class, the sixth the title; then a subject whose blank line
  // after a continuation line gets the totals, a blank after a header that does not, a line
  // of no kind left out, and the totals line.
  const std::vector<C> list = {C::BlankLine,  C::OnlineFile, C::SubjectHeader, C::OtherLine,  C::BlankLine,
                               C::TotalsLine, C::BlankLine,  C::BlankLine,     C::SubjectHeader, C::OnlineFile,
                               C::ContinuationLine, C::BlankLine, C::SubjectHeader, C::BlankLine, C::OtherLine,
                               C::OfflineFile, C::BlankLine, C::TotalsLine};
  EXPECT_EQ(Steps(list), (std::vector<S>{S::HeadLine, S::HeadLine, S::HeadLine, S::HeadLine, S::HeadLine,
                                         S::TitleLine, S::HeadLine, S::HeadLine, S::Copied, S::Copied, S::Copied,
                                         S::TotalsBefore, S::Copied, S::Copied, S::LeftOut, S::Copied,
                                         S::TotalsBefore, S::ClosingBlock}));
  // A piece past the head lines begins in the body.
  EXPECT_EQ(Steps({C::SubjectHeader, C::OfflineFile, C::BlankLine}, false),
            (std::vector<S>{S::Copied, S::Copied, S::TotalsBefore}));
}

TEST(NewListRules, OnlyTheHeadLinesAreInTheHead) {
  NewListRules rules;
  for (int n = 1; n <= 8; ++n) {
    EXPECT_TRUE(rules.InHead()) << n;
    (void)rules.Step(C::OnlineFile);
  }
  EXPECT_FALSE(rules.InHead());
  EXPECT_FALSE(NewListRules(false).InHead());
}

}  // namespace
}  // namespace catalox
