/*
 * Decides, one line at a time, what the new list does with each line of the master list. Steps
 * depend on the lines before, so lines must come in order.
 */
#include "listing/new_list_rules.h"

#include "listing/list_format.h"

namespace catalox {

NewListRules::NewListRules(bool startsTheList) : headLines_(startsTheList ? 0 : list_format::kHeadLines) {}

bool NewListRules::InHead() const { return headLines_ < list_format::kHeadLines; }

NewListStep NewListRules::Step(LineClass lineClass) {
  // The class of a head line is not remembered, so a blank ninth line gets no totals.
  if (InHead()) return ++headLines_ == list_format::kTitleLine ? NewListStep::TitleLine : NewListStep::HeadLine;
  const LineClass previous = previous_;
  // The blank-line case needs the class before this line, hence the copy taken first.
  previous_ = PreviousClassAfter(previous_, lineClass);
  switch (lineClass) {
    case LineClass::TotalsLine: return NewListStep::ClosingBlock;
    case LineClass::OtherLine: return NewListStep::LeftOut;
    case LineClass::BlankLine: return IsFileLine(previous) ? NewListStep::TotalsBefore : NewListStep::Copied;
    case LineClass::OnlineFile:
    case LineClass::OfflineFile:
    case LineClass::ContinuationLine:
    case LineClass::SubjectHeader: break;
  }
  return NewListStep::Copied;
}

}  // namespace catalox
