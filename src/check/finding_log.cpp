/*
 * Collects findings as they come and turns them into a bounded report. Add shows the first few
 * findings of each key and remembers the others as a fold; Finish turns the folds into single
 * lines or notes, sorts by line, joins what falls on one line and cuts the report at its limit.
 * Findings that find no place are still counted, so the closing note can tell how many are
 * missing. Finish moves the stored lines out, so it comes after the last Add and AddHead.
 */
#include "check/finding_log.h"

#include <algorithm>
#include <limits>

#include "check/report_text.h"

namespace catalox {
namespace {

std::int64_t SortKey(const ReportLine& line) {
  return line.line == 0 ? std::numeric_limits<std::int64_t>::max() : line.line;
}

}  // namespace

FindingLog::FindingLog(Severity severity, Labeller label, std::string_view one, std::string_view many)
    : severity_(severity), label_(std::move(label)), one_(one), many_(many) {}

void FindingLog::Add(std::int64_t line, std::uint64_t key, std::string text) {
  ++count_;
  Fold& fold = folds_[key];
  if (fold.shown < kShownOfKey) {
    if (fold.shown++ == 0) fold.firstLine = line;
    Keep(lines_, {line, severity_, std::move(text)}, 1);
    return;
  }
  if (fold.hidden++ == 0) fold.firstHidden = {line, severity_, std::move(text)};
  fold.lastHiddenLine = line;
}

void FindingLog::AddHead(ReportLine line, std::int64_t findings) { Keep(head_, std::move(line), findings); }

// Lines past the report's limit are only counted: the report is cut there in the end.
void FindingLog::Keep(std::vector<Kept>& into, ReportLine line, std::int64_t findings) {
  if (head_.size() + lines_.size() <= kMaxLines) {
    into.push_back({std::move(line), findings});
    return;
  }
  notKept_ += findings;
}

std::vector<ReportLine> FindingLog::Finish() {
  // A key that hid one finding shows it; one that hid more counts them in a note on the
  // first of them.
  for (auto& [key, fold] : folds_) {
    if (fold.hidden == 1) {
      Keep(lines_, std::move(fold.firstHidden), 1);
    } else if (fold.hidden > 1) {
      const std::string label = label_ ? label_(key) : std::string();
      Keep(lines_,
           {fold.firstHidden.line, Severity::Note,
            Grouped(fold.hidden) + " more lines like line " + std::to_string(fold.firstLine) +
                (label.empty() ? "" : " (" + label + ")") + ", from here to line " +
                std::to_string(fold.lastHiddenLine)},
           fold.hidden);
    }
  }
  folds_.clear();
  // Stable, so that findings on the same line are joined in the order they were stored.
  std::stable_sort(lines_.begin(), lines_.end(),
                   [](const Kept& a, const Kept& b) { return SortKey(a.line) < SortKey(b.line); });
  // What one line of the list gets is said in one report line.
  const std::size_t headLines = head_.size();
  std::vector<Kept> all = std::move(head_);
  head_.clear();
  for (Kept& kept : lines_) {
    // Null until a line from the sorted part is in, so nothing is joined to a head line. Notes
    // stay separate too, as they speak of a range of lines.
    Kept* last = all.size() > headLines ? &all.back() : nullptr;
    if (last && kept.line.line != 0 && kept.line.line == last->line.line && kept.line.severity != Severity::Note &&
        kept.line.severity == last->line.severity) {
      last->line.text += "; " + kept.line.text;
      last->findings += kept.findings;
      continue;
    }
    all.push_back(std::move(kept));
  }
  lines_.clear();
  std::vector<ReportLine> report;
  std::int64_t notShown = notKept_;
  for (Kept& kept : all) {
    if (report.size() < kMaxLines)
      report.push_back(std::move(kept.line));
    else
      notShown += kept.findings;
  }
  if (notShown > 0)
    report.push_back({0, Severity::Note,
                      CountOf(notShown, "more " + one_ + " is", "more " + many_ + " are") +
                          " not shown: the report stops at " + Grouped(static_cast<std::int64_t>(kMaxLines)) +
                          " lines"});
  return report;
}

}  // namespace catalox
