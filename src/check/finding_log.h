// The findings of a list check as they come, shortened where one kind repeats, and kept in a
// bounded report.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "check/finding.h"

namespace catalox {

// One line of the report: a warning or a note on a line of the list (line 0: on the list
// as a whole).
struct ReportLine {
  std::int64_t line = 0;
  bool note = false;
  std::string text;
  bool operator==(const ReportLine&) const = default;
};

class FindingLog {
 public:
  // Of a run of findings of one kind, with no other finding between them and no line that
  // ends the run (BreakRun), this many are shown; the rest are counted in one note.
  static constexpr int kShownOfRun = 3;
  // The report keeps at most this many lines; later findings are only counted.
  static constexpr std::size_t kMaxLines = 1000;

  void Add(std::int64_t line, Finding finding);
  // Ends the run of findings under way: a line came that is read well.
  void BreakRun();
  // Every finding added so far, shown or not.
  std::int64_t Count() const { return count_; }
  // The report in the order of the list's lines (findings on the list as a whole last),
  // the open run closed. Call once, after the last Add.
  std::vector<ReportLine> Finish();

 private:
  void Keep(ReportLine line);
  void CloseRun();

  std::vector<ReportLine> lines_;
  std::int64_t count_ = 0;
  std::int64_t notKept_ = 0;  // findings that neither a line nor a note shows
  bool inRun_ = false;
  FindingKind runKind_{};
  std::int64_t runFirstLine_ = 0;
  int runShown_ = 0;
  std::int64_t runHidden_ = 0;
  ReportLine lastHidden_;
};

}  // namespace catalox
