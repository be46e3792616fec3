// The reading pass's work on each line, whichever way the lines come to it: the class, the
// counts, the tables and the new list's plan. A large list may be counted in pieces, one
// counting a piece, and the pieces' countings joined in the list's order.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "listing/line_reader.h"
#include "listing/list_model.h"
#include "listing/new_list_rules.h"
#include "listing/reader_pass.h"
#include "listing/recent_days.h"
#include "model/host.h"

namespace catalox {

// Records the new list's plan line by line as the new list's rules step through the lines.
class PlanRecorder {
 public:
  // For the lines of a list from its start, or of a piece past its head lines.
  explicit PlanRecorder(bool startsTheList) : rules_(startsTheList) {}
  // The next line, from `start` to `end`; `subjects` counts the headers up to and with it.
  void Line(std::uint64_t start, std::uint64_t end, std::string_view line, LineClass lineClass, bool verbatim,
            std::int32_t subjects);
  // The plan of the lines recorded before `next`'s and then `next`'s, whose subjects are
  // numbered after `subjects` more; `next` began with a subject header after a blank line.
  void Append(PlanRecorder&& next, std::int32_t subjects);
  // The plan, where the reading stopped.
  NewListPlan Finish(const LineReader& reader);

 private:
  void Mark(const BodyMark& mark);

  NewListPlan plan_;
  NewListRules rules_;
  bool ended_ = false;
  bool changed_ = false;  // a line kept would be written otherwise, or too many marks
};

class LineCounting {
 public:
  // Counts into `tables`, whose totals and plan it starts afresh. A counting of a piece that
  // begins past the list's head lines says so with startsTheList false.
  LineCounting(ListTables& tables, const ReadSettings& settings, bool startsTheList = true);

  const PassProgress& Progress() const { return progress_; }

  // Counts the next line; then Take handles it.
  void Counted() { ++progress_.lineCount; }
  // A line just read, with the bytes the reader had consumed before it.
  LineClass Take(std::string_view line, std::uint64_t lineStart, const LineReader& reader);
  // Adds `next`, the counting of the piece that follows this one's: a piece that begins
  // with a subject header after a blank line.
  void Append(LineCounting&& next);
  // The new list's plan, where the reading stopped.
  NewListPlan Finish(const LineReader& reader);

  // Keeps the counts as the last on-line and the last off-line file line left them, for
  // Summary; a counting does not unless asked.
  void RememberFileLines() { remembersFileLines_ = true; }
  // What the lines counted so far left, the reader having read them.
  PassSummary Summary(const LineReader& reader) const;

 private:
  void CountOnlineFile(std::string_view line, std::int64_t size);
  void CountOfflineFile();
  void CloseSubject();
  // A subject header after a blank line: the first place to cut in its stretch of the list.
  void NotePlace(std::uint64_t lineStart, const LineReader& reader);
  void StartSubject(std::string_view line);

  ListTables& tables_;
  RecentDays recent_;
  std::uint64_t placeStretch_;
  PassProgress progress_;
  PlanRecorder plan_;
  bool remembersFileLines_ = false;
  CountedFileLine lastOnline_;   // OtherLine as its class until there is one
  CountedFileLine lastOffline_;
};

// Reads and counts the reader's lines, the observer told of every one and the host run
// between two lines.
PassEnd FollowEveryLine(LineReader& reader, LineCounting& counting, const ListTables& tables, Host& host,
                        PassObserver& observer);

// How much a pass reads between two looks at whether it should go on, after the first line.
inline constexpr std::uint64_t kBytesBetweenTurns = 64 * 1024;

// Reads and counts the reader's lines, each totals line also given to totalsLine(line).
// turn() runs after the first line and then after every kBytesBetweenTurns read; the
// reading stops when it gives false. False when it stopped so.
template <class TotalsLine, class Turn>
bool CountLines(LineReader& reader, LineCounting& counting, TotalsLine&& totalsLine, Turn&& turn) {
  std::uint64_t lineStart = reader.Consumed();
  std::uint64_t nextTurn = lineStart;
  std::string_view line;
  while (reader.NextLine(line)) {
    counting.Counted();
    if (counting.Take(line, lineStart, reader) == LineClass::TotalsLine) totalsLine(line);
    lineStart = reader.Consumed();
    if (lineStart >= nextTurn) {
      nextTurn = lineStart + kBytesBetweenTurns;
      if (!turn()) return false;
    }
  }
  return true;
}

}  // namespace catalox
