// The list check as a watcher of the reader's own pass: each line as the reader read,
// classified and counted it, so that the subject numbers and file counts a finding quotes are
// the reader's. Findings go to a FindingLog.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "check/finding_log.h"
#include "check/name_index.h"
#include "listing/reader_pass.h"

namespace catalox {

class ListChecker : public PassObserver {
 public:
  // todayDay: today's day number, for the dates later than tomorrow.
  ListChecker(std::int32_t todayDay, FindingLog& log) : today_(todayDay), log_(log) {}

  void LineRead(const PassProgress&, const LineReader&) override {}
  void LineHandled(std::string_view line, LineClass lineClass, const PassProgress& progress,
                   const ListTables& tables) override;
  // After the last line: what stays open, and the findings on the list as a whole.
  void Finish(const ListTables& tables);
  // Lines read so far.
  std::int64_t Lines() const { return lineCount_; }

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

  void HeaderLine(std::int64_t n, std::string_view line, bool whitespace, const ListTables& tables);
  void FileLine(std::int64_t n, std::string_view line, LineClass lineClass, const ListTables& tables);
  void BlankLine(const PassProgress& progress, const ListTables& tables);
  void OtherLine(std::int64_t n, std::string_view line, LineClass lineClass, bool whitespace);
  void TotalsLine(std::int64_t n);
  void TextAfterTotals(std::int64_t n, LineClass lineClass, const ListTables& tables);
  void CloseBanner();
  void EndSubject();
  void Add(std::int64_t line, FindingKind kind, std::string text);
  std::string Subject() const;
  std::string StoredSummaries() const;

  std::int32_t today_;
  FindingLog& log_;
  NameIndex names_;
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
};

}  // namespace catalox
