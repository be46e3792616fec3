#include "check/finding_log.h"

#include <algorithm>
#include <limits>

#include "check/report_text.h"

namespace catalox {

void FindingLog::Add(std::int64_t line, Finding finding) {
  ++count_;
  if (inRun_ && finding.kind == runKind_) {
    if (runShown_ < kShownOfRun) {
      ++runShown_;
      Keep({line, false, std::move(finding.text)});
    } else {
      ++runHidden_;
      lastHidden_ = {line, false, std::move(finding.text)};
    }
    return;
  }
  CloseRun();
  inRun_ = true;
  runKind_ = finding.kind;
  runFirstLine_ = line;
  runShown_ = 1;
  runHidden_ = 0;
  Keep({line, false, std::move(finding.text)});
}

void FindingLog::BreakRun() {
  CloseRun();
  inRun_ = false;
}

// A run that hid one finding shows it; one that hid more counts them in a note on the
// line of the last.
void FindingLog::CloseRun() {
  if (runHidden_ == 1) {
    Keep(std::move(lastHidden_));
  } else if (runHidden_ > 1) {
    const std::string text = Grouped(runHidden_) + " more lines like line " + std::to_string(runFirstLine_) +
                             ", the last of them here";
    const std::int64_t hidden = runHidden_;
    const std::size_t before = lines_.size();
    Keep({lastHidden_.line, true, text});
    // A note that was not kept leaves its findings unshown (Keep counted one of them).
    if (lines_.size() == before) notKept_ += hidden - 1;
  }
  runHidden_ = 0;
}

void FindingLog::Keep(ReportLine line) {
  if (lines_.size() < kMaxLines) {
    lines_.push_back(std::move(line));
    return;
  }
  ++notKept_;
}

std::vector<ReportLine> FindingLog::Finish() {
  BreakRun();
  // Findings come nearly in line order; those made when a subject or a block ends come
  // later than the lines after them.
  std::stable_sort(lines_.begin(), lines_.end(), [](const ReportLine& a, const ReportLine& b) {
    const auto key = [](const ReportLine& l) {
      return l.line == 0 ? std::numeric_limits<std::int64_t>::max() : l.line;
    };
    return key(a) < key(b);
  });
  if (notKept_ > 0)
    lines_.push_back({0, true,
                      CountOf(notKept_, "more finding is", "more findings are") + " not shown: the report stops at " +
                          Grouped(static_cast<std::int64_t>(kMaxLines)) + " lines"});
  return std::move(lines_);
}

}  // namespace catalox
