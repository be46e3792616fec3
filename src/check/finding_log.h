// The findings of a list check (or the repairs of a fix) as they come, folded where the same
// finding comes again anywhere in the list, and kept in a bounded report.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "check/finding.h"

namespace catalox {

enum class Severity { Warning, Note, Fixed };

// One line of the report: on a line of the list (line 0: on the list as a whole).
struct ReportLine {
  std::int64_t line = 0;
  Severity severity = Severity::Warning;
  std::string text;
  bool operator==(const ReportLine&) const = default;
};

class FindingLog {
 public:
  // Of the findings with one key, this many are shown; the rest are counted in one note.
  static constexpr int kShownOfKey = 3;
  // The report keeps at most this many lines; later findings are only counted.
  static constexpr std::size_t kMaxLines = 1000;

  // Names a key in the note that folds its findings; may be empty.
  using Labeller = std::function<std::string(std::uint64_t key)>;

  // Findings are shown as `severity` lines; `one` and `many` name them where the report is
  // cut ("finding", "findings").
  explicit FindingLog(Severity severity = Severity::Warning, Labeller label = {}, std::string_view one = "finding",
                      std::string_view many = "findings");

  // A finding; findings with the same key fold.
  void Add(std::int64_t line, std::uint64_t key, std::string text);
  void Add(std::int64_t line, const Finding& finding) { Add(line, finding.Key(), finding.text); }
  // A line said before all others, in the order given, standing for `findings` findings
  // that are not added one by one.
  void AddHead(ReportLine line, std::int64_t findings = 0);
  // Every finding added so far, shown or not.
  std::int64_t Count() const { return count_; }
  // The report: the head lines, then the rest in the order of the list's lines (those on
  // the list as a whole last), the findings of one line joined in one. Call once.
  std::vector<ReportLine> Finish();

 private:
  struct Kept {
    ReportLine line;
    std::int64_t findings = 1;
  };
  struct Fold {
    int shown = 0;
    std::int64_t firstLine = 0;
    std::int64_t hidden = 0;
    std::int64_t lastHiddenLine = 0;
    ReportLine firstHidden;
  };

  void Keep(std::vector<Kept>& into, ReportLine line, std::int64_t findings);

  Severity severity_;
  Labeller label_;
  std::string one_;
  std::string many_;
  std::vector<Kept> head_;
  std::vector<Kept> lines_;
  std::map<std::uint64_t, Fold> folds_;
  std::int64_t count_ = 0;
  std::int64_t notKept_ = 0;  // findings that neither a line nor a note shows
};

}  // namespace catalox
