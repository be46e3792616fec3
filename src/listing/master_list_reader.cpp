#include "listing/master_list_reader.h"

#include <string>
#include <string_view>

#include "listing/file_view.h"
#include "listing/line_class.h"
#include "listing/line_counter.h"
#include "listing/progress.h"
#include "listing/reader_pass.h"
#include "model/number_format.h"
#include "model/text_layout.h"
#include "ui/colour_scheme.h"
#include "ui/prompts.h"

namespace catalox {
namespace {

constexpr int kGaugeColumn = 33;
constexpr Rect kDashboardWindow{3, 10, 8, 71};
constexpr Rect kFileViewWindow{10, 1, 24, 80};

// A figure through its mask; one too wide for the mask shows the mask's overflow mark.
void ShowFigure(TextScreen& screen, std::int64_t value, std::string_view mask, int row, int column,
                int colour) {
  PrintAt(screen, FormatInteger(value, mask), row, column, colour);
}

ReadOutcome OutcomeOf(PassEnd end, const LineReader& reader, DosError& error) {
  switch (end) {
    case PassEnd::Finished: return ReadOutcome::Read;
    case PassEnd::Stopped: return ReadOutcome::Stopped;
    case PassEnd::ReadFailed: break;
  }
  error = reader.ReadError();
  return ReadOutcome::ReadFailed;
}

// ---- Batch: a line counter on row 7 and the totals line on row 8.

const std::string kBatchLabel = "Reading Line:       ";

class BatchView : public PassObserver {
 public:
  explicit BatchView(TextScreen& screen) : screen_(screen) {}

  // The count changes far faster than a terminal shows it: the pass tells it now and then,
  // and Flush draws it (no other work shares its cells).
  Following Follows() const override { return Following::TotalsLines; }
  void LineRead(const PassProgress& progress, const LineReader&) override { lineCount_ = progress.lineCount; }

  void LineHandled(std::string_view line, LineClass lineClass, const PassProgress&,
                   const ListTables&) override {
    if (lineClass == LineClass::TotalsLine) PrintOnRow(screen_, line, 8, CentreColumn(line), 7);
  }

  void Flush() {
    counter_.ShowChanged(screen_, lineCount_);
  }

  std::int64_t LineCount() const { return lineCount_; }

 private:
  TextScreen& screen_;
  LineCounterFigure counter_{"######,", 7, CentreColumn(kBatchLabel) + 10, kStatusColour};
  std::int64_t lineCount_ = 0;
};

// ---- Interactive: the dashboard in window 1, the file view in window 2, the gauge.

void DrawDashboard(TextScreen& screen, WindowStack& windows) {
  windows.Open(screen, 1, kDashboardWindow, 13);
  PrintAt(screen, "Subject:", 4, 13, 14);
  PrintAt(screen, "Name:", 4, 31, 14);
  PrintAt(screen, " File Size:", 5, 13, 14);
  PrintAt(screen, "Total Size:", 6, 13, 14);
  PrintAt(screen, "OFFLine Files:", 7, 13, 12);
  PrintAt(screen, "Total Files:", 5, 43, 9);
  PrintAt(screen, "Total Bytes:", 6, 43, 9);
  PrintAt(screen, "ONLine Files:", 7, 43, 10);
  ShowStatusText(screen, "Reading line:");
  windows.Open(screen, 2, kFileViewWindow, 9);
  PrintAt(screen, "[" + std::string(35, ' ') + "]", 10, 3, 12);
}

// The dashboard's file figures. A reading changes them with every file line, faster than
// any terminal shows them: each line only records its values, and Flush draws the latest
// ones, in the order that leaves the cells as drawing every line would have.
class FileFigures {
 public:
  explicit FileFigures(TextScreen& screen) : s_(screen) {}

  void Online(const PassProgress& p, const ListTotals& t) {
    pending_ = true;
    size_ = p.lastFileSize;
    sizePending_ = true;
    offlineAfterSize_ = false;
    subjectBytes_ = p.subjectBytes;
    subjectBytesColour_ = 10;
    totalBytes_ = t.totalBytes;
    totalBytesPending_ = true;
    fileCount_ = t.fileCount;
    onlineCount_ = t.onlineCount;
  }

  void Offline(const PassProgress& p, const ListTotals& t) {
    pending_ = true;
    offlineAfterSize_ = true;  // "OFF-LINE" goes over the last size shown
    subjectBytes_ = p.subjectBytes;
    subjectBytesColour_ = p.subjectBytes > 0 ? 10 : 12;
    fileCount_ = t.fileCount;
    offlineCount_ = t.offlineCount;
  }

  void Flush() {
    if (!pending_) return;
    if (sizePending_) ShowFigure(s_, size_, "#########,", 5, 26, 10);
    if (offlineAfterSize_) PrintAt(s_, "OFF-LINE", 5, 28, 12);
    ShowFigure(s_, subjectBytes_, "#########,", 6, 26, subjectBytesColour_);
    if (totalBytesPending_) ShowFigure(s_, totalBytes_, "#########,", 6, 59, 10);
    fileCountFigure_.Show(s_, fileCount_);
    if (onlineCount_ > 0) onlineCountFigure_.Show(s_, onlineCount_);
    if (offlineCount_ > 0) offlineCountFigure_.Show(s_, offlineCount_);
    pending_ = sizePending_ = offlineAfterSize_ = totalBytesPending_ = false;
  }

 private:
  TextScreen& s_;
  bool pending_ = false;
  bool sizePending_ = false;
  bool offlineAfterSize_ = false;
  bool totalBytesPending_ = false;
  std::int64_t size_ = 0;
  std::int64_t subjectBytes_ = 0;
  int subjectBytesColour_ = 10;
  std::int64_t totalBytes_ = 0;
  std::int64_t fileCount_ = 0;
  std::int64_t onlineCount_ = 0;
  std::int64_t offlineCount_ = 0;
  // The counts grow by one file at a time; no other figure shares their cells.
  LineCounterFigure fileCountFigure_{"#########,", 5, 59, 11};
  LineCounterFigure onlineCountFigure_{"#########,", 7, 59, 10};
  LineCounterFigure offlineCountFigure_{"######,", 7, 29, 12};
};

class InteractiveView : public PassObserver {
 public:
  InteractiveView(TextScreen& screen, Host& host, const ListSource& list, const ReadSettings& settings)
      : s_(screen), host_(host), list_(list), settings_(settings) {}

  std::int64_t LineCount() const { return lineCount_; }

  // A reading with a pause after each line is followed line by line from its start.
  Following Follows() const override {
    return settings_.readDelayTicks > 0 ? Following::EveryLine : Following::FromLastPiece;
  }

  // The screen as the lines before the last piece left it: the file figures of the last
  // on-line and off-line file, and the file view that the blank line before the piece
  // emptied. The piece's first line shows the count and the gauge, and the piece begins with
  // a subject header, which shows itself.
  void Resume(const PassSummary& before) override {
    for (const CountedFileLine& file : before.lastFileLines)
      ShowClassValues({}, file.lineClass, file.progress, file.totals);
    UpdateFileView({}, LineClass::BlankLine, 0);
  }

  // The line count, like the file figures, is only recorded here and drawn by Flush: no
  // other work shares its cells.
  void LineRead(const PassProgress& progress, const LineReader& reader) override {
    lineCount_ = progress.lineCount;
    gauge_.Show(s_, reader.Consumed(), reader.Length());
  }

  void LineHandled(std::string_view line, LineClass lineClass, const PassProgress& progress,
                   const ListTables& tables) override {
    ShowClassValues(line, lineClass, progress, tables.totals);
    UpdateFileView(line, progress.totalsSeen ? LineClass::TotalsLine : lineClass, progress.SubjectFiles());
    if (settings_.readDelayTicks > 0) {
      Flush();  // every line is shown during its pause
      host_.WaitTicks(settings_.readDelayTicks);
    }
  }

  // Draws what the lines put off.
  void Flush() {
    counter_.ShowChanged(s_, lineCount_);
    figures_.Flush();
    fileView_.Flush();
  }

 private:
  void ShowClassValues(std::string_view line, LineClass lineClass, const PassProgress& p,
                       const ListTotals& t) {
    switch (lineClass) {
      case LineClass::OnlineFile: figures_.Online(p, t); break;
      case LineClass::OfflineFile: figures_.Offline(p, t); break;
      case LineClass::SubjectHeader:
        PrintAt(s_, std::string(34, ' '), 4, 37, 15);
        PrintAt(s_, line, 4, 37, 15);
        ShowFigure(s_, t.subjectCount, "###,", 4, 22, 15);
        PrintAt(s_, std::string(35, ' '), 10, 4, 15);
        PrintAt(s_, line, 10, 5, 15);
        break;
      case LineClass::TotalsLine: ShowTotalsLine(line); break;
      default: break;
    }
  }

  void ShowTotalsLine(std::string_view line) {
    fileView_.Flush();  // the totals line is drawn over the view
    PrintAt(s_, "<<" + std::string(34, ' ') + ">>", 10, 3, 12);
    // The name is cut where it would reach the ">>" of the frame.
    const std::string source = "Totals line from " + list_.name;
    PrintAt(s_, std::string_view(source).substr(0, 32), 10, 7, 11);
    PrintOnRow(s_, line, 13, CentreColumn(line) + 1, 10);
  }

  void UpdateFileView(std::string_view line, LineClass displayClass, std::int32_t subjectFiles) {
    if (displayClass == LineClass::BlankLine) {
      fileView_.Flush();
      ClearRegion(s_, FileView::kRows, 14);
      return;
    }
    if (IsFileLine(displayClass))
      fileView_.Add(line, subjectFiles);
  }

  TextScreen& s_;
  Host& host_;
  const ListSource& list_;
  const ReadSettings& settings_;
  LineCounterFigure counter_{"#####,", 25, 15, kTitleColour};
  FileFigures figures_{s_};
  FileView fileView_{s_};
  std::int64_t lineCount_ = 0;
  PercentGauge gauge_{kGaugeColumn};
};

// Seconds from the start to now; a reading that ran over midnight adds the day back.
float ElapsedSeconds(float start, float now) {
  const float elapsed = now - start;
  return elapsed < 0 ? elapsed + 86400.0F : elapsed;
}

void ShowClosingReport(TextScreen& screen, std::int64_t lineCount, float elapsed) {
  const std::string lines(TrimBlanks(FormatInteger(lineCount, "#####,") + " Total lines in input file"));
  PrintAt(screen, lines, 16, CentreColumn(lines), 12);
  const std::string seconds(
      TrimBlanks(FormatNumber(NumberText(static_cast<double>(elapsed)), "###") + " Seconds used to read input file"));
  PrintAt(screen, seconds, 19, CentreColumn(seconds), 11);
  ShowEnterPrompt(screen, 30);
}

}  // namespace

MasterListRead ReadMasterListBatch(TextScreen& screen, Host& host, const ListSource& list,
                               const ReadSettings& settings) {
  MasterListRead result;
  LineReader reader;
  if (Expected<> opened = reader.Open(list); !opened) {
    result.outcome = ReadOutcome::OpenFailed;
    result.error = opened.Error();
    return result;
  }
  PrintAt(screen, kBatchLabel, 7, CentreColumn(kBatchLabel) - 5, 7);
  BatchView view(screen);
  host.SetFrameHook([&view] { view.Flush(); });
  const PassEnd end = RunReaderPass(reader, result.tables, settings, host, view);
  view.Flush();
  host.SetFrameHook({});
  result.outcome = OutcomeOf(end, reader, result.error);
  if (end == PassEnd::Finished) result.unread = UnreadAfterCtrlZ(reader, list, view.LineCount());
  return result;
}

MasterListRead ReadMasterListInteractive(TextScreen& screen, Host& host, WindowStack& windows,
                                     const ListSource& list, const ReadSettings& settings) {
  MasterListRead result;
  LineReader reader;
  if (Expected<> opened = reader.Open(list); !opened) {
    result.outcome = ReadOutcome::OpenFailed;
    result.error = opened.Error();
    return result;
  }
  ShowCursor(screen, false);
  DrawDashboard(screen, windows);
  const auto start = static_cast<float>(host.SecondsSinceMidnight());
  DrawPercentGauge(screen, kGaugeColumn);
  InteractiveView view(screen, host, list, settings);
  host.SetFrameHook([&view] { view.Flush(); });
  const PassEnd end = RunReaderPass(reader, result.tables, settings, host, view);
  view.Flush();
  host.SetFrameHook({});
  if (end == PassEnd::Finished) {
    const float elapsed = ElapsedSeconds(start, static_cast<float>(host.SecondsSinceMidnight()));
    ShowClosingReport(screen, view.LineCount(), elapsed);
    WaitForEnter(host);
  }
  windows.Close(screen, 2);
  windows.Close(screen, 1);
  result.outcome = OutcomeOf(end, reader, result.error);
  if (end == PassEnd::Finished) result.unread = UnreadAfterCtrlZ(reader, list, view.LineCount());
  return result;
}

}  // namespace catalox
