#include "listing/line_counting.h"

#include <algorithm>
#include <string>

#include "listing/line_class.h"
#include "listing/shared_pass.h"
#include "listing/subject_summary.h"
#include "model/number_format.h"
#include "model/text_layout.h"

namespace catalox {
namespace {

// Marks held at most: a list with more is written line by line, so that memory stays small.
constexpr std::size_t kMostMarks = 1 << 16;

// Entry n (from 1) of a table, the table growing when n lies past its end.
template <class Entry>
Entry& EntryNumber(std::vector<Entry>& table, std::int32_t n) {
  const auto index = static_cast<std::size_t>(n - 1);
  if (index >= table.size()) table.resize(index + 1);
  return table[index];
}

// Entries 1 to `count` of `from` after entries 1 to `before` of `table`: the table then
// holds as many entries as a pass that set them one after another leaves.
template <class Entry>
void AppendEntries(std::vector<Entry>& table, std::int32_t before, std::vector<Entry>& from, std::int32_t count) {
  const auto kept = static_cast<std::size_t>(before);
  const auto added = static_cast<std::size_t>(count);
  if (kept + added > table.size()) table.resize(kept + added);
  std::move(from.begin(), from.begin() + static_cast<std::ptrdiff_t>(added), table.begin() + static_cast<std::ptrdiff_t>(kept));
}

// The totals after a piece's lines, the totals before it and the piece's own given.
ListTotals TotalsAfter(const ListTotals& before, const ListTotals& piece, bool pieceSawTotals) {
  ListTotals t = before;
  t.subjectCount += piece.subjectCount;
  t.fileCount += piece.fileCount;
  t.onlineCount += piece.onlineCount;
  t.offlineCount += piece.offlineCount;
  t.totalBytes = AddSaturating(t.totalBytes, piece.totalBytes);
  t.uploadCount += piece.uploadCount;
  if (pieceSawTotals) t.databaseBytes = piece.databaseBytes;
  return t;
}

// The working values after a piece's lines in the same way. A piece begins with a subject
// header, so its subject's figures are its own.
PassProgress ProgressAfter(const PassProgress& before, const PassProgress& piece, bool pieceHadOnlineFile) {
  PassProgress p = piece;
  p.lineCount += before.lineCount;
  p.totalsSeen = p.totalsSeen || before.totalsSeen;
  if (!pieceHadOnlineFile) p.lastFileSize = before.lastFileSize;
  return p;
}

}  // namespace

void PlanRecorder::Line(std::uint64_t start, std::uint64_t end, std::string_view line, LineClass lineClass,
                        bool verbatim, std::int32_t subjects) {
  if (ended_ || changed_) return;  // a plan that cannot be copied needs nothing more
  switch (rules_.Step(lineClass)) {
    case NewListStep::TitleLine: plan_.title = std::string(TrimBlanks(line)); [[fallthrough]];
    case NewListStep::HeadLine: plan_.bodyStart = end; return;
    case NewListStep::ClosingBlock:
      plan_.bodyEnd = start;
      plan_.readEnd = end;
      plan_.endsAtTotals = ended_ = true;
      return;
    case NewListStep::LeftOut: Mark({start, end - start, 0}); return;
    case NewListStep::TotalsBefore:
      if (subjects >= 1) Mark({start, 0, subjects});
      break;
    case NewListStep::Copied: break;
  }
  // A line kept that the writer would write otherwise than it stands; not undone by a line
  // that stands as written, as a mark that found no room is not.
  if (!verbatim) changed_ = true;
}

void PlanRecorder::Mark(const BodyMark& mark) {
  changed_ = plan_.marks.size() == kMostMarks;
  if (!changed_) plan_.marks.push_back(mark);
}

void PlanRecorder::Append(PlanRecorder&& next, std::int32_t subjects) {
  if (ended_ || changed_) return;
  for (BodyMark mark : next.plan_.marks) {
    if (mark.subject > 0) mark.subject += subjects;
    Mark(mark);
    if (changed_) return;
  }
  changed_ = next.changed_;
  ended_ = next.ended_;
  if (ended_) {
    plan_.bodyEnd = next.plan_.bodyEnd;
    plan_.readEnd = next.plan_.readEnd;
    plan_.endsAtTotals = true;
  }
  rules_ = next.rules_;
}

NewListPlan PlanRecorder::Finish(const LineReader& reader) {
  if (rules_.InHead()) plan_.bodyStart = reader.Consumed();
  if (!ended_) plan_.bodyEnd = plan_.readEnd = reader.Consumed();
  plan_.copyable = !changed_;
  if (changed_) plan_.marks = {};
  plan_.length = reader.Length();
  plan_.file = reader.File();
  return std::move(plan_);
}

LineCounting::LineCounting(ListTables& tables, const ReadSettings& settings, bool startsTheList)
    : tables_(tables),
      recent_(settings.cutoffDay, settings.todayDay + 1),
      placeStretch_(std::max<std::uint64_t>(settings.sharing.placeStretch, 1)),
      plan_(startsTheList) {
  tables_.totals = ListTotals{};
  tables_.cutPlaces.clear();
  // A piece past the list's start begins with a subject header after a blank line.
  if (!startsTheList) progress_.previousClass = LineClass::BlankLine;
}

LineClass LineCounting::Take(std::string_view line, std::uint64_t lineStart, const LineReader& reader) {
  std::int64_t fileSize = 0;
  const LineClass lineClass = ClassifyLine(line, fileSize);
  switch (lineClass) {
    case LineClass::OnlineFile: CountOnlineFile(line, fileSize); break;
    case LineClass::OfflineFile: CountOfflineFile(); break;
    case LineClass::BlankLine: CloseSubject(); break;
    case LineClass::SubjectHeader:
      if (progress_.previousClass == LineClass::BlankLine) NotePlace(lineStart, reader);
      StartSubject(line);
      break;
    case LineClass::TotalsLine:
      tables_.totals.databaseBytes = TotalsLineBytes(line);
      progress_.totalsSeen = true;
      break;
    case LineClass::ContinuationLine:
    case LineClass::OtherLine: break;
  }
  plan_.Line(lineStart, reader.Consumed(), line, lineClass, reader.Verbatim(), tables_.totals.subjectCount);
  progress_.previousClass = PreviousClassAfter(progress_.previousClass, lineClass);
  return lineClass;
}

void LineCounting::CountOnlineFile(std::string_view line, std::int64_t size) {
  ListTotals& t = tables_.totals;
  PassProgress& p = progress_;
  p.lastFileSize = size;
  t.totalBytes = AddSaturating(t.totalBytes, size);
  ++p.subjectOnline;
  p.subjectBytes = AddSaturating(p.subjectBytes, size);
  ++t.onlineCount;
  ++t.fileCount;
  if (remembersFileLines_) lastOnline_ = {LineClass::OnlineFile, p, t};
  const std::optional<std::int32_t> day = recent_.RecentDay(line);
  if (!day) return;
  ++t.uploadCount;
  UploadEntry& upload = EntryNumber(tables_.uploads, t.uploadCount);
  upload.line = FixedWidth(line, kUploadLineWidth);
  upload.nameKey = FixedWidth(line, kNameKeyWidth);
  upload.dayNumber = *day;
}

void LineCounting::CountOfflineFile() {
  ++progress_.subjectOffline;
  ++tables_.totals.offlineCount;
  ++tables_.totals.fileCount;
  if (remembersFileLines_) lastOffline_ = {LineClass::OfflineFile, progress_, tables_.totals};
}

// A blank line right after a file line (or its continuation lines) stores the subject's
// summaries. File lines before the first header belong to no subject and store nothing.
void LineCounting::CloseSubject() {
  if (!IsFileLine(progress_.previousClass) || tables_.totals.subjectCount < 1) return;
  SubjectEntry& entry = EntryNumber(tables_.subjects, tables_.totals.subjectCount);
  entry.summariesStored = true;
  entry.onlineFiles = progress_.subjectOnline;
  entry.offlineFiles = progress_.subjectOffline;
  entry.onlineBytes = progress_.subjectBytes;
}

void LineCounting::NotePlace(std::uint64_t lineStart, const LineReader& reader) {
  std::vector<CutPlace>& places = tables_.cutPlaces;
  if (!places.empty() && places.back().offset / placeStretch_ == lineStart / placeStretch_) return;
  if (CutsAt(reader, lineStart)) places.push_back({lineStart, tables_.totals.subjectCount});
}

void LineCounting::StartSubject(std::string_view line) {
  progress_.subjectBytes = 0;
  progress_.subjectOnline = 0;
  progress_.subjectOffline = 0;
  const std::int32_t number = ++tables_.totals.subjectCount;
  EntryNumber(tables_.subjects, number) = StartedSubject(number, line);
}

void LineCounting::Append(LineCounting&& next) {
  ListTotals& t = tables_.totals;
  const ListTotals& n = next.tables_.totals;
  const PassProgress& p = next.progress_;
  for (CountedFileLine* file : {&next.lastOnline_, &next.lastOffline_}) {
    if (file->lineClass == LineClass::OtherLine) continue;
    file->progress = ProgressAfter(progress_, file->progress, file->totals.onlineCount > 0);
    file->totals = TotalsAfter(t, file->totals, file->progress.totalsSeen);
    (file == &next.lastOnline_ ? lastOnline_ : lastOffline_) = *file;
  }
  std::vector<SubjectEntry>& subjects = next.tables_.subjects;
  for (std::int32_t s = 0; s < n.subjectCount; ++s) subjects[static_cast<std::size_t>(s)].number += t.subjectCount;
  AppendEntries(tables_.subjects, t.subjectCount, subjects, n.subjectCount);
  AppendEntries(tables_.uploads, t.uploadCount, next.tables_.uploads, n.uploadCount);
  // The piece's own tables are given back at once: only one piece's are then held twice.
  next.tables_.subjects = {};
  next.tables_.uploads = {};
  plan_.Append(std::move(next.plan_), t.subjectCount);
  // The places of the next piece, but for one in the stretch of the last place here.
  for (CutPlace place : next.tables_.cutPlaces) {
    if (!tables_.cutPlaces.empty() && tables_.cutPlaces.back().offset / placeStretch_ == place.offset / placeStretch_)
      continue;
    place.headersBefore += t.subjectCount;
    tables_.cutPlaces.push_back(place);
  }
  t = TotalsAfter(t, n, p.totalsSeen);
  progress_ = ProgressAfter(progress_, p, n.onlineCount > 0);
}

PassSummary LineCounting::Summary(const LineReader& reader) const {
  PassSummary summary{progress_, reader.Consumed(), reader.Length(), {}};
  for (const CountedFileLine* file : {&lastOnline_, &lastOffline_})
    if (file->lineClass != LineClass::OtherLine) summary.lastFileLines.push_back(*file);
  std::sort(summary.lastFileLines.begin(), summary.lastFileLines.end(),
            [](const CountedFileLine& a, const CountedFileLine& b) { return a.progress.lineCount < b.progress.lineCount; });
  return summary;
}

NewListPlan LineCounting::Finish(const LineReader& reader) {
  return plan_.Finish(reader);
}

PassEnd FollowEveryLine(LineReader& reader, LineCounting& counting, const ListTables& tables, Host& host,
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

}  // namespace catalox
