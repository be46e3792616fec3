// The list check as a watcher of the reader's own pass: each line as the reader read,
// classified and counted it, so that the subject numbers and file counts a finding quotes are
// the reader's. Every problem of a line goes into one finding, in a FindingLog; the file lines
// that the list's own layout accounts for are counted under it instead.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "check/finding_log.h"
#include "check/layout_survey.h"
#include "check/name_index.h"
#include "listing/master_list_read.h"
#include "listing/reader_pass.h"

namespace catalox {

// The line number a finding shows for a line of the list read: the line itself, or for a
// list that was made from another one, the line it was made from.
using ShownLine = std::function<std::int64_t(std::int64_t line)>;

class ListChecker : public ReadingView {
 public:
  // todayDay: today's day number, for the dates later than tomorrow. layout: what most of
  // the list's file lines share.
  ListChecker(std::int32_t todayDay, const ListLayout& layout, FindingLog& log, ShownLine shown = {})
      : today_(todayDay), layout_(layout), log_(log), shown_(std::move(shown)) {}

  void LineRead(const PassProgress&, const LineReader&) override {}
  void LineHandled(std::string_view line, LineClass lineClass, const PassProgress& progress,
                   const ListTables& tables) override;
  // After the last line: what stays open, the findings on the list as a whole, and the
  // list's layout with the lines it accounts for.
  void Finish(const ListTables& tables);
  // A Ctrl-Z on line n that ended the reading before the end of the list: `text` says what
  // it left unread.
  void CutShort(std::int64_t n, std::string text) { Add(n, FindingKind::CtrlZBeforeEnd, std::move(text)); }
  // Lines read so far.
  std::int64_t LinesRead() const override { return lineCount_; }
  // Every finding, the lines in the list's layout included.
  std::int64_t Findings() const { return log_.Count() + laidOut_.lines; }
  // The findings by group: "339 lines in the list's layout, 8 subjects not closed".
  std::string GroupsText() const;

 private:
  // A line too long for a header after an empty line, whose files are counted until the
  // block ends.
  struct Banner {
    std::int64_t line = 0;
    std::size_t length = 0;
    std::int32_t subject = 0;
    std::string subjectName;
    std::int32_t files = 0;
  };
  // The problems of the line being handled, said in one finding.
  struct Pending {
    std::optional<FindingKind> first;
    std::uint64_t kinds = 0;
    std::string text;
    bool laidOut = true;  // every problem is one the list's layout accounts for
  };
  // The lines the list's layout accounts for.
  struct LaidOut {
    std::int64_t lines = 0;
    std::int64_t notCounted = 0;
    std::int64_t firstLine = 0;
    std::int64_t lastLine = 0;
  };

  void HeaderLine(std::int64_t n, std::string_view line, bool whitespace, const ListTables& tables);
  void HeaderPlace(std::int64_t n, std::string_view line, bool whitespace, std::int32_t number);
  void FileLine(std::int64_t n, std::string_view line, LineClass lineClass, const ListTables& tables);
  void BlankLine(const PassProgress& progress, const ListTables& tables);
  void OtherLine(std::int64_t n, std::string_view line, LineClass lineClass, bool whitespace);
  void TotalsLine(std::int64_t n);
  void TextAfterTotals(std::int64_t n, LineClass lineClass, const ListTables& tables);
  bool MissedLayout(std::string_view line, LineClass lineClass);
  void CloseBanner();
  void EndSubject();
  void Note(FindingKind kind, std::string text, bool laidOut = false);
  void Note(const Finding& finding, bool laidOut);
  void SayLine(std::int64_t n, bool counted);
  void Add(std::int64_t line, FindingKind kind, std::string text);
  void AddLayout();
  bool InLayout(std::string_view line) const;
  std::int64_t Shown(std::int64_t n) const { return shown_ ? shown_(n) : n; }
  std::string Subject() const;
  std::string StoredSummaries() const;

  std::int32_t today_;
  ListLayout layout_;
  FindingLog& log_;
  ShownLine shown_;
  NameIndex names_;
  Pending pending_;
  LaidOut laidOut_;
  std::array<std::int64_t, kFindingGroups> groups_{};
  LineClass previous_ = LineClass::OtherLine;  // the reader's class before the current line
  std::int64_t lineCount_ = 0;
  // The current subject: its number and header, its files after the last line, the files
  // its stored summaries count, and the last line of its latest file lines.
  std::int32_t subject_ = 0;
  std::string subjectName_;
  std::int32_t subjectFiles_ = 0;
  std::int32_t storedFiles_ = 0;
  std::int64_t lastFileLine_ = 0;
  bool notClosedTold_ = false;  // a finding right after its file lines said it is not closed
  std::optional<Banner> banner_;
  std::int64_t firstTotalsLine_ = 0;
  bool shortTotals_ = false;  // a totals line too short to be one was named
};

}  // namespace catalox
