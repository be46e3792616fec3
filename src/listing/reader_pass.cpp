#include "listing/reader_pass.h"

#include <string>

#include "listing/line_class.h"
#include "listing/subject_summary.h"
#include "model/number_format.h"
#include "model/text_layout.h"

namespace catalox {
namespace {

// The days whose uploads are recent: from the cutoff to tomorrow. No file is uploaded later,
// so a later date is a wrong one (a two-digit 38 reads as 2038); tomorrow still counts, for
// a board whose clock runs a little behind a caller's upload stamp.
struct RecentDays {
  std::int32_t first;
  std::int32_t last;

  bool Hold(std::int32_t day) const { return day >= first && day <= last; }
};

// Entry n (from 1) of a table, the table growing when n lies past its end.
template <class Entry>
Entry& EntryNumber(std::vector<Entry>& table, std::int32_t n) {
  const auto index = static_cast<std::size_t>(n - 1);
  if (index >= table.size()) table.resize(index + 1);
  return table[index];
}

void CountOnlineFile(std::string_view line, std::int64_t size, RecentDays recent, PassProgress& p,
                     ListTables& tables) {
  ListTotals& t = tables.totals;
  p.lastFileSize = size;
  t.totalBytes = AddSaturating(t.totalBytes, p.lastFileSize);
  ++p.subjectOnline;
  p.subjectBytes = AddSaturating(p.subjectBytes, p.lastFileSize);
  ++t.onlineCount;
  ++t.fileCount;
  const std::int32_t day = FileLineDay(line);
  if (!recent.Hold(day)) return;
  ++t.uploadCount;
  UploadEntry& upload = EntryNumber(tables.uploads, t.uploadCount);
  upload.line = FixedWidth(line, kUploadLineWidth);
  upload.nameKey = FixedWidth(line, kNameKeyWidth);
  upload.dayNumber = day;
}

void CountOfflineFile(PassProgress& p, ListTotals& t) {
  ++p.subjectOffline;
  ++t.offlineCount;
  ++t.fileCount;
}

// A blank line right after a file line (or its continuation lines) stores the subject's
// summaries. File lines before the first header belong to no subject and store nothing.
void CloseSubject(const PassProgress& p, ListTables& tables) {
  if (!IsFileLine(p.previousClass) || tables.totals.subjectCount < 1) return;
  SubjectEntry& entry = EntryNumber(tables.subjects, tables.totals.subjectCount);
  entry.summariesStored = true;
  entry.onlineFiles = p.subjectOnline;
  entry.offlineFiles = p.subjectOffline;
  entry.onlineBytes = p.subjectBytes;
}

void StartSubject(std::string_view line, PassProgress& p, ListTables& tables) {
  p.subjectBytes = 0;
  p.subjectOnline = 0;
  p.subjectOffline = 0;
  ++tables.totals.subjectCount;
  EntryNumber(tables.subjects, tables.totals.subjectCount) = StartedSubject(tables.totals.subjectCount, line);
}

void HandleLine(std::string_view line, LineClass lineClass, std::int64_t fileSize, RecentDays recent,
                PassProgress& p, ListTables& tables) {
  switch (lineClass) {
    case LineClass::OnlineFile: CountOnlineFile(line, fileSize, recent, p, tables); break;
    case LineClass::OfflineFile: CountOfflineFile(p, tables.totals); break;
    case LineClass::BlankLine: CloseSubject(p, tables); break;
    case LineClass::SubjectHeader: StartSubject(line, p, tables); break;
    case LineClass::TotalsLine:
      tables.totals.databaseBytes = TotalsLineBytes(line);
      p.totalsSeen = true;
      break;
    case LineClass::ContinuationLine:
    case LineClass::OtherLine: break;
  }
}

// The head lines that the new list does not copy, and the one that gives its title.
constexpr std::int64_t kHeadLines = 8;
constexpr std::int64_t kTitleLine = 6;
// Marks held at most: a list with more is written line by line, so that memory stays small.
constexpr std::size_t kMostMarks = 1 << 16;

// Records the new list's plan line by line with the new-list writer's rules: the head lines
// are not copied (their headers are counted), a blank line after a file line of the body (or
// its continuation lines) gets its subject's totals, and the body ends at its first totals
// line.
class PlanRecorder {
 public:
  // A line from `start` to `end`; `subjects` counts the headers up to and with it.
  void Line(std::uint64_t start, std::uint64_t end, std::string_view line, LineClass lineClass,
            bool verbatim, std::int32_t subjects) {
    if (ended_ || changed_) return;  // a plan that cannot be copied needs nothing more
    if (++lines_ <= kHeadLines) {
      if (lines_ == kTitleLine) plan_.title = std::string(TrimBlanks(line));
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
      default: changed_ = changed_ || !verbatim;
    }
    previous_ = PreviousClassAfter(previous_, lineClass);
  }

  NewListPlan Finish(const LineReader& reader) {
    if (lines_ < kHeadLines) plan_.bodyStart = reader.Consumed();
    if (!ended_) plan_.bodyEnd = plan_.readEnd = reader.Consumed();
    plan_.copyable = !changed_;
    if (changed_) plan_.marks = {};
    plan_.length = reader.Length();
    plan_.file = reader.File();
    return std::move(plan_);
  }

 private:
  void Mark(const BodyMark& mark) {
    changed_ = changed_ || plan_.marks.size() == kMostMarks;
    if (!changed_) plan_.marks.push_back(mark);
  }

  NewListPlan plan_;
  std::int64_t lines_ = 0;
  LineClass previous_ = LineClass::OtherLine;  // the class before, from the ninth line on
  bool ended_ = false;
  bool changed_ = false;  // a line kept would be written otherwise, or too many marks
};

}  // namespace

ReadSettings ReadSettingsOf(const Settings& settings) {
  return {settings.cutoffDay, settings.todayDay, settings.readDelayTicks};
}

PassEnd RunReaderPass(LineReader& reader, ListTables& tables, const ReadSettings& settings,
                      Host& host, PassObserver& observer) {
  const RecentDays recent{settings.cutoffDay, settings.todayDay + 1};
  tables.totals = ListTotals{};
  tables.newList = NewListPlan{};
  PassProgress progress;
  PlanRecorder newList;
  std::uint64_t lineStart = reader.Consumed();
  std::string_view line;
  while (reader.NextLine(line)) {
    ++progress.lineCount;
    observer.LineRead(progress, reader);
    std::int64_t fileSize = 0;
    const LineClass lineClass = ClassifyLine(line, fileSize);
    HandleLine(line, lineClass, fileSize, recent, progress, tables);
    newList.Line(lineStart, reader.Consumed(), line, lineClass, reader.Verbatim(), tables.totals.subjectCount);
    lineStart = reader.Consumed();
    progress.previousClass = PreviousClassAfter(progress.previousClass, lineClass);
    observer.LineHandled(line, lineClass, progress, tables);
    host.Pump();
    if (host.StopRequested()) return PassEnd::Stopped;
  }
  if (reader.ReadFailed()) return PassEnd::ReadFailed;
  tables.newList = newList.Finish(reader);
  return PassEnd::Finished;
}

}  // namespace catalox
