#include "listing/reader_pass.h"

#include <string>

#include "listing/line_class.h"
#include "listing/new_list_recorder.h"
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
  entry.onlineSummary = OnlineSummary(p.subjectOnline, p.subjectBytes);
  entry.offlineSummary = OfflineSummary(p.subjectOffline);
  entry.onlineFiles = p.subjectOnline;
  entry.offlineFiles = p.subjectOffline;
}

void StartSubject(std::string_view line, PassProgress& p, ListTables& tables) {
  p.subjectBytes = 0;
  p.subjectOnline = 0;
  p.subjectOffline = 0;
  ++tables.totals.subjectCount;
  EntryNumber(tables.subjects, tables.totals.subjectCount).title =
      SubjectTitle(tables.totals.subjectCount, line);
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
  NewListRecorder newList;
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
  tables.newList = newList.Finish(reader.Consumed(), reader.Length(), reader.File());
  return PassEnd::Finished;
}

}  // namespace catalox
