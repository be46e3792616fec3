#include "listing/new_list_recorder.h"

#include "listing/line_class.h"
#include "model/text_layout.h"

namespace catalox {
namespace {

// The head lines that are not copied, and the one that gives the listing title.
constexpr std::int64_t kHeadLines = 8;
constexpr std::int64_t kTitleLine = 6;
// Marks held at most: a list with more is written line by line, so that memory stays small.
constexpr std::size_t kMostMarks = 1 << 16;

}  // namespace

void NewListRecorder::Line(std::uint64_t start, std::uint64_t end, std::string_view line,
                           LineClass lineClass, bool verbatim, std::int32_t subjects) {
  if (ended_) return;
  if (++lines_ <= kHeadLines) {
    if (lines_ == kTitleLine) plan_.title = std::string(TrimBlanks(line));
    plan_.bodyStart = end;
    return;
  }
  switch (lineClass) {
    case LineClass::TotalsLine:
      plan_.bodyEnd = start;
      plan_.endsAtTotals = true;
      ended_ = true;
      return;
    case LineClass::OtherLine: Mark({start, end - start, 0}); break;
    case LineClass::BlankLine:
      if (IsFileLine(previous_) && subjects >= 1) Mark({start, 0, subjects});
      [[fallthrough]];
    default: changed_ = changed_ || !verbatim;
  }
  previous_ = PreviousClassAfter(previous_, lineClass);
}

void NewListRecorder::Mark(const BodyMark& mark) {
  if (plan_.marks.size() == kMostMarks) {
    changed_ = true;
    plan_.marks = {};
  }
  if (!changed_) plan_.marks.push_back(mark);
}

NewListPlan NewListRecorder::Finish(std::uint64_t end, std::uint64_t length,
                                    std::shared_ptr<const KeptFile> file) {
  if (lines_ < kHeadLines) plan_.bodyStart = end;
  if (!ended_) plan_.bodyEnd = end;
  plan_.copyable = !changed_;
  if (changed_) plan_.marks = {};
  plan_.length = length;
  plan_.file = std::move(file);
  return std::move(plan_);
}

}  // namespace catalox
