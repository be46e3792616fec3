#include "listing/reader_pass.h"

#include <string>

#include "listing/line_class.h"
#include "listing/recent_days.h"
#include "listing/subject_summary.h"
#include "model/number_format.h"
#include "model/text_layout.h"

namespace catalox {
namespace {

// Entry n (from 1) of a table, the table growing when n lies past its end.
template <class Entry>
Entry& EntryNumber(std::vector<Entry>& table, std::int32_t n) {
  const auto index = static_cast<std::size_t>(n - 1);
  if (index >= table.size()) table.resize(index + 1);
  return table[index];
}

// The head lines that the new list does not copy, and the one that gives its title.
constexpr std::int64_t kHeadLines = 8;
constexpr std::int64_t kTitleLine = 6;
// Marks held at most: a list with more is written line by line, so that memory stays small.
constexpr std::size_t kMostMarks = 1 << 16;
// How much a pass whose observer does not follow every line reads between two turns of
// the host, after the first line.
constexpr std::uint64_t kBytesBetweenTurns = 64 * 1024;

// Records the new list's plan line by line with the new-list writer's rules: the head lines
// are not copied (their headers are counted), a blank line after a file line of the body (or
// its continuation lines) gets its subject's totals, and the body ends at its first totals
// line.
class PlanRecorder {
 public:
  // Line number n (from 1), from `start` to `end`; `subjects` counts the headers up to and
  // with it.
  void Line(std::int64_t n, std::uint64_t start, std::uint64_t end, std::string_view line,
            LineClass lineClass, bool verbatim, std::int32_t subjects) {
    if (ended_ || changed_) return;  // a plan that cannot be copied needs nothing more
    if (n <= kHeadLines) {
      if (n == kTitleLine) plan_.title = std::string(TrimBlanks(line));
      plan_.bodyStart = end;
      return;
    }
    switch (lineClass) {
      case LineClass::TotalsLine:
        plan_.bodyEnd = start;
        plan_.readEnd = end;
        plan_.endsAtTotals = ended_ = true;
        return;
      case LineClass::OtherLine: Mark({start, end - start, 0}); break;
      case LineClass::BlankLine:
        if (IsFileLine(previous_) && subjects >= 1) Mark({start, 0, subjects});
        [[fallthrough]];
      default: changed_ = !verbatim;
    }
    previous_ = PreviousClassAfter(previous_, lineClass);
  }

  NewListPlan Finish(std::int64_t lines, const LineReader& reader) {
    if (lines < kHeadLines) plan_.bodyStart = reader.Consumed();
    if (!ended_) plan_.bodyEnd = plan_.readEnd = reader.Consumed();
    plan_.copyable = !changed_;
    if (changed_) plan_.marks = {};
    plan_.length = reader.Length();
    plan_.file = reader.File();
    return std::move(plan_);
  }

 private:
  void Mark(const BodyMark& mark) {
    changed_ = plan_.marks.size() == kMostMarks;
    if (!changed_) plan_.marks.push_back(mark);
  }

  NewListPlan plan_;
  LineClass previous_ = LineClass::OtherLine;  // the class before, from the ninth line on
  bool ended_ = false;
  bool changed_ = false;  // a line kept would be written otherwise, or too many marks
};

// The pass's work on each line, whichever way the lines come: the class, the counts, the
// tables and the new list's plan.
class LineCounting {
 public:
  LineCounting(ListTables& tables, const ReadSettings& settings)
      : tables_(tables), recent_(settings.cutoffDay, settings.todayDay + 1) {
    tables_.totals = ListTotals{};
    tables_.newList = NewListPlan{};
  }

  const PassProgress& Progress() const { return progress_; }

  // A line just read, with the bytes the reader has consumed before it.
  LineClass Take(std::string_view line, std::uint64_t lineStart, const LineReader& reader) {
    std::int64_t fileSize = 0;
    const LineClass lineClass = ClassifyLine(line, fileSize);
    switch (lineClass) {
      case LineClass::OnlineFile: CountOnlineFile(line, fileSize); break;
      case LineClass::OfflineFile: CountOfflineFile(); break;
      case LineClass::BlankLine: CloseSubject(); break;
      case LineClass::SubjectHeader: StartSubject(line); break;
      case LineClass::TotalsLine:
        tables_.totals.databaseBytes = TotalsLineBytes(line);
        progress_.totalsSeen = true;
        break;
      case LineClass::ContinuationLine:
      case LineClass::OtherLine: break;
    }
    plan_.Line(progress_.lineCount, lineStart, reader.Consumed(), line, lineClass, reader.Verbatim(),
               tables_.totals.subjectCount);
    progress_.previousClass = PreviousClassAfter(progress_.previousClass, lineClass);
    return lineClass;
  }

  // Counts the next line.
  void Counted() { ++progress_.lineCount; }

  void Finish(const LineReader& reader) { tables_.newList = plan_.Finish(progress_.lineCount, reader); }

 private:
  void CountOnlineFile(std::string_view line, std::int64_t size) {
    ListTotals& t = tables_.totals;
    PassProgress& p = progress_;
    p.lastFileSize = size;
    t.totalBytes = AddSaturating(t.totalBytes, size);
    ++p.subjectOnline;
    p.subjectBytes = AddSaturating(p.subjectBytes, size);
    ++t.onlineCount;
    ++t.fileCount;
    const std::optional<std::int32_t> day = recent_.RecentDay(line);
    if (!day) return;
    ++t.uploadCount;
    UploadEntry& upload = EntryNumber(tables_.uploads, t.uploadCount);
    upload.line = FixedWidth(line, kUploadLineWidth);
    upload.nameKey = FixedWidth(line, kNameKeyWidth);
    upload.dayNumber = *day;
  }

  void CountOfflineFile() {
    ++progress_.subjectOffline;
    ++tables_.totals.offlineCount;
    ++tables_.totals.fileCount;
  }

  // A blank line right after a file line (or its continuation lines) stores the subject's
  // summaries. File lines before the first header belong to no subject and store nothing.
  void CloseSubject() {
    if (!IsFileLine(progress_.previousClass) || tables_.totals.subjectCount < 1) return;
    SubjectEntry& entry = EntryNumber(tables_.subjects, tables_.totals.subjectCount);
    entry.summariesStored = true;
    entry.onlineFiles = progress_.subjectOnline;
    entry.offlineFiles = progress_.subjectOffline;
    entry.onlineBytes = progress_.subjectBytes;
  }

  void StartSubject(std::string_view line) {
    progress_.subjectBytes = 0;
    progress_.subjectOnline = 0;
    progress_.subjectOffline = 0;
    const std::int32_t number = ++tables_.totals.subjectCount;
    EntryNumber(tables_.subjects, number) = StartedSubject(number, line);
  }

  ListTables& tables_;
  const RecentDays recent_;
  PassProgress progress_;
  PlanRecorder plan_;
};

// Every line told to the observer, the host run between two lines.
PassEnd FollowedPass(LineReader& reader, LineCounting& counting, const ListTables& tables, Host& host,
                     PassObserver& observer) {
  std::uint64_t lineStart = reader.Consumed();
  std::string_view line;
  while (reader.NextLine(line)) {
    counting.Counted();
    observer.LineRead(counting.Progress(), reader);
    const LineClass lineClass = counting.Take(line, lineStart, reader);
    lineStart = reader.Consumed();
    observer.LineHandled(line, lineClass, counting.Progress(), tables);
    host.Pump();
    if (host.StopRequested()) return PassEnd::Stopped;
  }
  return PassEnd::Finished;
}

// The totals lines told to the observer, and the lines read now and then.
PassEnd QuietPass(LineReader& reader, LineCounting& counting, const ListTables& tables, Host& host,
                  PassObserver& observer) {
  std::uint64_t lineStart = reader.Consumed();
  std::uint64_t nextTurn = lineStart;  // the first turn after the first line
  std::string_view line;
  while (reader.NextLine(line)) {
    counting.Counted();
    const LineClass lineClass = counting.Take(line, lineStart, reader);
    lineStart = reader.Consumed();
    if (lineClass == LineClass::TotalsLine) observer.LineHandled(line, lineClass, counting.Progress(), tables);
    if (lineStart >= nextTurn) {
      nextTurn = lineStart + kBytesBetweenTurns;
      observer.LineRead(counting.Progress(), reader);
      host.Pump();
      if (host.StopRequested()) return PassEnd::Stopped;
    }
  }
  observer.LineRead(counting.Progress(), reader);
  return PassEnd::Finished;
}

}  // namespace

ReadSettings ReadSettingsOf(const Settings& settings) {
  return {settings.cutoffDay, settings.todayDay, settings.readDelayTicks};
}

PassEnd RunReaderPass(LineReader& reader, ListTables& tables, const ReadSettings& settings,
                      Host& host, PassObserver& observer) {
  LineCounting counting(tables, settings);
  const PassEnd end = observer.FollowsEveryLine() ? FollowedPass(reader, counting, tables, host, observer)
                                                  : QuietPass(reader, counting, tables, host, observer);
  if (end == PassEnd::Stopped) return end;
  if (reader.ReadFailed()) return PassEnd::ReadFailed;
  counting.Finish(reader);
  return PassEnd::Finished;
}

}  // namespace catalox
