#include "listing/master_list_reader.h"

#include <string>
#include <string_view>

#include "listing/line_class.h"
#include "listing/line_counter.h"
#include "listing/progress.h"
#include "listing/reader_pass.h"
#include "support/keys.h"
#include "support/number_format.h"
#include "support/text_layout.h"

namespace catalox {
namespace {

constexpr int kGaugeColumn = 33;
constexpr Rect kDashboardWindow{3, 10, 8, 71};
constexpr Rect kFileViewWindow{10, 1, 24, 80};
constexpr Rect kFileViewRows{11, 2, 23, 79};
constexpr int kFileViewTop = 11;
constexpr int kFileViewBottom = 23;

// A figure through its mask; one too wide for the mask shows the mask's overflow mark.
void ShowFigure(TextScreen& screen, std::int64_t value, std::string_view mask, int row, int column,
                int colour) {
  PrintAt(screen, FormatInteger(value, mask), row, column, colour);
}

// Text written from a column on one row, cut at the row's end so that a long line never
// runs on over the rows below.
void PrintOnRow(TextScreen& screen, std::string_view text, int row, int column, int colour) {
  const int from = column < 1 ? 1 : column;
  PrintAt(screen, text.substr(0, static_cast<std::size_t>(kScreenColumns - from + 1)), row, from, colour);
}

ReadOutcome OutcomeOf(PassEnd end, const LineReader& reader, DosError& error) {
  switch (end) {
    case PassEnd::Finished: return ReadOutcome::Read;
    case PassEnd::Stopped: return ReadOutcome::Stopped;
    case PassEnd::ReadFailed: break;
  }
  error.number = ErrorNumberFromErrno(reader.ReadErrno());
  return ReadOutcome::ReadFailed;
}

// ---- Batch: a line counter on row 7 and the totals line on row 8.

const std::string kBatchLabel = "Reading Line:       ";

class BatchView : public PassObserver {
 public:
  explicit BatchView(TextScreen& screen) : screen_(screen) {}

  void LineRead(const PassProgress& progress, const LineReader&) override {
    counter_.Show(screen_, progress.lineCount);
  }

  void LineHandled(std::string_view line, LineClass lineClass, const PassProgress&,
                   const ListTables&) override {
    if (lineClass == LineClass::TotalsLine) PrintOnRow(screen_, line, 8, CentreColumn(line), 7);
  }

 private:
  TextScreen& screen_;
  LineCounterFigure counter_{"######,", 7, CentreColumn(kBatchLabel) + 10, 112};
};

// ---- Interactive: the dashboard in window 1, the file view in window 2, the gauge.

void DrawDashboard(TextScreen& screen, WindowManager& windows) {
  OpenWindow(windows, screen, 1, kDashboardWindow, 13);
  PrintAt(screen, "Subject:", 4, 13, 14);
  PrintAt(screen, "Name:", 4, 31, 14);
  PrintAt(screen, " File Size:", 5, 13, 14);
  PrintAt(screen, "Total Size:", 6, 13, 14);
  PrintAt(screen, "OFFLine Files:", 7, 13, 12);
  PrintAt(screen, "Total Files:", 5, 43, 9);
  PrintAt(screen, "Total Bytes:", 6, 43, 9);
  PrintAt(screen, "ONLine Files:", 7, 43, 10);
  PrintAt(screen, std::string(kScreenColumns, ' '), 25, 1, 112);
  PrintAt(screen, "Reading line:", 25, 1, 112);
  OpenWindow(windows, screen, 2, kFileViewWindow, 9);
  PrintAt(screen, "[" + std::string(35, ' ') + "]", 10, 3, 12);
}

class InteractiveView : public PassObserver {
 public:
  explicit InteractiveView(ReadContext& context) : c_(context), s_(context.screen) {}

  std::int64_t LineCount() const { return lineCount_; }

  void LineRead(const PassProgress& progress, const LineReader& reader) override {
    lineCount_ = progress.lineCount;
    counter_.Show(s_, progress.lineCount);
    // The gauge changes only with its percentage: most lines leave it as it is.
    const std::int64_t percent = PercentComplete(reader.Consumed(), reader.Length());
    if (percent != shownPercent_) ShowPercentComplete(s_, kGaugeColumn, reader.Consumed(), reader.Length());
    shownPercent_ = percent;
  }

  void LineHandled(std::string_view line, LineClass lineClass, const PassProgress& progress,
                   const ListTables& tables) override {
    ShowClassValues(line, lineClass, progress, tables.totals);
    UpdateFileView(line, progress.totalsSeen ? LineClass::TotalsLine : lineClass, progress.subjectFiles);
    if (c_.settings.readDelayTicks > 0) c_.host.WaitTicks(c_.settings.readDelayTicks);
  }

 private:
  void ShowClassValues(std::string_view line, LineClass lineClass, const PassProgress& p,
                       const ListTotals& t) {
    switch (lineClass) {
      case LineClass::OnlineFile:
        ShowFigure(s_, p.lastFileSize, "#########,", 5, 26, 10);
        ShowFigure(s_, p.subjectBytes, "#########,", 6, 26, 10);
        ShowFigure(s_, t.fileCount, "#########,", 5, 59, 11);
        ShowFigure(s_, t.totalBytes, "#########,", 6, 59, 10);
        ShowFigure(s_, t.onlineCount, "#########,", 7, 59, 10);
        break;
      case LineClass::OfflineFile:
        PrintAt(s_, "OFF-LINE", 5, 28, 12);
        ShowFigure(s_, t.fileCount, "#########,", 5, 59, 11);
        ShowFigure(s_, p.subjectBytes, "#########,", 6, 26, p.subjectBytes > 0 ? 10 : 12);
        ShowFigure(s_, t.offlineCount, "######,", 7, 29, 12);
        break;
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
    PrintAt(s_, "<<" + std::string(34, ' ') + ">>", 10, 3, 12);
    // The name is cut where it would reach the ">>" of the frame.
    const std::string source = "Totals line from " + c_.listFileName;
    PrintAt(s_, std::string_view(source).substr(0, 32), 10, 7, 11);
    PrintOnRow(s_, line, 13, CentreColumn(line) + 1, 10);
  }

  void UpdateFileView(std::string_view line, LineClass displayClass, std::int32_t subjectFiles) {
    if (displayClass == LineClass::BlankLine) {
      ClearRegion(s_, kFileViewRows, 14, activePage);
      return;
    }
    if (displayClass != LineClass::OnlineFile && displayClass != LineClass::OfflineFile) return;
    const std::string_view shown = Columns(line, 1, 78);
    int row = kFileViewTop - 1 + subjectFiles;
    std::size_t descriptionEnd = 78;
    if (row > kFileViewBottom) {
      ScrollRegionUp(s_, kFileViewRows, 1, activePage);
      row = kFileViewBottom;
      descriptionEnd = 76;
    }
    PrintAt(s_, Columns(shown, 1, 12), row, 2, 14);
    PrintAt(s_, Columns(shown, 13, 21), row, 14, 10);
    PrintAt(s_, Columns(shown, 22, 32), row, 23, 15);
    PrintAt(s_, Columns(shown, 33, descriptionEnd), row, 34, 11);
  }

  ReadContext& c_;
  TextScreen& s_;
  LineCounterFigure counter_{"#####,", 25, 15, 116};
  std::int64_t lineCount_ = 0;
  std::int64_t shownPercent_ = -2;  // no percentage shown yet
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
  ClearRegion(screen, {25, 1, 25, 30}, 112, activePage);
  PrintAt(screen, "Press <Enter> to continue...", 25, 1, 112);
}

// Every key but Enter is taken and ignored; without a keyboard nothing waits.
void WaitForEnter(Host& host) {
  if (!host.HasKeyboard()) return;
  while (!host.StopRequested()) {
    if (host.ReadKey() == keys::Enter) return;
  }
}

}  // namespace

ReadOutcome ReadMasterListBatch(ReadContext& context, DosError& error) {
  LineReader reader;
  if (!reader.Open(context.listFileName, error)) return ReadOutcome::OpenFailed;
  PrintAt(context.screen, kBatchLabel, 7, CentreColumn(kBatchLabel) - 5, 7);
  BatchView view(context.screen);
  const PassEnd end = RunReaderPass(reader, context.tables, context.settings.cutoffDay, context.host, view);
  return OutcomeOf(end, reader, error);
}

ReadOutcome ReadMasterListInteractive(ReadContext& context, DosError& error) {
  LineReader reader;
  if (!reader.Open(context.listFileName, error)) return ReadOutcome::OpenFailed;
  TextScreen& screen = context.screen;
  ShowCursor(screen, false);
  DrawDashboard(screen, context.windows);
  const auto start = static_cast<float>(context.host.SecondsSinceMidnight());
  DrawPercentGauge(screen, kGaugeColumn);
  InteractiveView view(context);
  const PassEnd end = RunReaderPass(reader, context.tables, context.settings.cutoffDay, context.host, view);
  if (end == PassEnd::Finished) {
    const float elapsed = ElapsedSeconds(start, static_cast<float>(context.host.SecondsSinceMidnight()));
    ShowClosingReport(screen, view.LineCount(), elapsed);
    WaitForEnter(context.host);
  }
  CloseWindow(context.windows, screen, 2);
  CloseWindow(context.windows, screen, 1);
  return OutcomeOf(end, reader, error);
}

}  // namespace catalox
