#include "reading_screens/master_list_reader.h"

#include <optional>
#include <string>
#include <string_view>

#include "listing/line_class.h"
#include "model/number_format.h"
#include "model/text_layout.h"
#include "reading_screens/file_view.h"
#include "ui/colour_scheme.h"
#include "ui/line_counter.h"
#include "ui/progress.h"
#include "ui/prompts.h"
#include "ui/status_rows.h"

namespace catalox {
namespace {

constexpr int kGaugeColumn = 33;
constexpr Rect kDashboardWindow{3, 10, 8, 71};
constexpr Rect kFileViewWindow{10, 1, 24, 80};

// The dashboard's colours, by what they show.
constexpr int kDashboardColour = kDialogFrameColour;  // window 1
constexpr int kFileLabelColour = 14;    // yellow: "Subject:", "Name:" and the file's sizes
constexpr int kTotalsLabelColour = 9;   // light blue: "Total Files:", "Total Bytes:"
constexpr int kOnlineColour = 10;       // light green: on-line files, their sizes and counts
constexpr int kOfflineColour = 12;      // light red: off-line files and their count
constexpr int kFileCountColour = 11;    // light cyan: the count of files
constexpr int kHeaderColour = 15;       // white: the subject header read and its number
// The file view's: window 2, the frame's brackets, the rows inside, and the totals line read.
constexpr int kFileViewColour = 9;
constexpr int kBracketColour = 12;
constexpr int kFileViewRowsColour = 14;
constexpr int kTotalsSourceColour = 11;
constexpr int kTotalsLineColour = 10;
// The closing report's two lines.
constexpr int kLineTotalColour = 12;
constexpr int kSecondsColour = 11;

// A figure through its mask; one too wide for the mask shows the mask's overflow mark.
void ShowFigure(TextScreen& screen, std::int64_t value, std::string_view mask, int row, int column,
                int colour) {
  PrintAt(screen, FormatInteger(value, mask), row, column, colour);
}

// ---- Batch: a line counter on row 7 and the totals line on row 8.

const std::string kBatchLabel = "Reading Line:       ";

class BatchView : public ReadingView {
 public:
  explicit BatchView(TextScreen& screen) : screen_(screen) {}

  void Opened() override { PrintAt(screen_, kBatchLabel, 7, CentreColumn(kBatchLabel) - 5, kPlainColour); }

  // The count changes far faster than a terminal shows it: the pass tells it now and then,
  // and Flush draws it (no other work shares its cells).
  Following Follows() const override { return Following::TotalsLines; }
  void LineRead(const PassProgress& progress, const LineReader&) override { lineCount_ = progress.lineCount; }

  void LineHandled(std::string_view line, LineClass lineClass, const PassProgress&,
                   const ListTables&) override {
    if (lineClass == LineClass::TotalsLine) PrintOnRow(screen_, line, 8, CentreColumn(line), kPlainColour);
  }

  void Flush() override { counter_.ShowChanged(screen_, lineCount_); }

  std::int64_t LinesRead() const override { return lineCount_; }

 private:
  TextScreen& screen_;
  LineCounterFigure counter_{"######,", 7, CentreColumn(kBatchLabel) + 10, kStatusColour};
  std::int64_t lineCount_ = 0;
};

// ---- Interactive: the dashboard in window 1, the file view in window 2, the gauge.

void DrawDashboard(TextScreen& screen) {
  PrintAt(screen, "Subject:", 4, 13, kFileLabelColour);
  PrintAt(screen, "Name:", 4, 31, kFileLabelColour);
  PrintAt(screen, " File Size:", 5, 13, kFileLabelColour);
  PrintAt(screen, "Total Size:", 6, 13, kFileLabelColour);
  PrintAt(screen, "OFFLine Files:", 7, 13, kOfflineColour);
  PrintAt(screen, "Total Files:", 5, 43, kTotalsLabelColour);
  PrintAt(screen, "Total Bytes:", 6, 43, kTotalsLabelColour);
  PrintAt(screen, "ONLine Files:", 7, 43, kOnlineColour);
  ShowStatusText(screen, "Reading line:");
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
    subjectBytesColour_ = kOnlineColour;
    totalBytes_ = t.totalBytes;
    totalBytesPending_ = true;
    fileCount_ = t.fileCount;
    onlineCount_ = t.onlineCount;
  }

  void Offline(const PassProgress& p, const ListTotals& t) {
    pending_ = true;
    offlineAfterSize_ = true;  // "OFF-LINE" goes over the last size shown
    subjectBytes_ = p.subjectBytes;
    subjectBytesColour_ = p.subjectBytes > 0 ? kOnlineColour : kOfflineColour;
    fileCount_ = t.fileCount;
    offlineCount_ = t.offlineCount;
  }

  void Flush() {
    if (!pending_) return;
    if (sizePending_) ShowFigure(s_, size_, "#########,", 5, 26, kOnlineColour);
    if (offlineAfterSize_) PrintAt(s_, "OFF-LINE", 5, 28, kOfflineColour);
    ShowFigure(s_, subjectBytes_, "#########,", 6, 26, subjectBytesColour_);
    if (totalBytesPending_) ShowFigure(s_, totalBytes_, "#########,", 6, 59, kOnlineColour);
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
  int subjectBytesColour_ = kOnlineColour;
  std::int64_t totalBytes_ = 0;
  std::int64_t fileCount_ = 0;
  std::int64_t onlineCount_ = 0;
  std::int64_t offlineCount_ = 0;
  // The counts grow by one file at a time; no other figure shares their cells.
  LineCounterFigure fileCountFigure_{"#########,", 5, 59, kFileCountColour};
  LineCounterFigure onlineCountFigure_{"#########,", 7, 59, kOnlineColour};
  LineCounterFigure offlineCountFigure_{"######,", 7, 29, kOfflineColour};
};

class InteractiveView : public ReadingView {
 public:
  InteractiveView(TextScreen& screen, Host& host, WindowStack& windows, const ListSource& list,
                  const ReadSettings& settings)
      : s_(screen), host_(host), windows_(windows), list_(list), settings_(settings) {}

  // The dashboard in window 1, the file view in window 2, the gauge on the status row.
  void Opened() override {
    ShowCursor(s_, false);
    dashboard_.emplace(windows_, s_, kPanelWindow, kDashboardWindow, kDashboardColour);
    DrawDashboard(s_);
    fileViewWindow_.emplace(windows_, s_, kMessageWindow, kFileViewWindow, kFileViewColour);
    PrintAt(s_, "[" + std::string(35, ' ') + "]", 10, 3, kBracketColour);
    start_ = static_cast<float>(host_.SecondsSinceMidnight());
    DrawPercentGauge(s_, kGaugeColumn);
  }

  std::int64_t LinesRead() const override { return lineCount_; }
  float Start() const { return start_; }

  // Puts back the screen under the file view and the dashboard.
  void CloseWindows() {
    if (fileViewWindow_) fileViewWindow_->Close();
    if (dashboard_) dashboard_->Close();
  }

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
  void Flush() override {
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
        PrintAt(s_, std::string(34, ' '), 4, 37, kHeaderColour);
        PrintAt(s_, line, 4, 37, kHeaderColour);
        ShowFigure(s_, t.subjectCount, "###,", 4, 22, kHeaderColour);
        PrintAt(s_, std::string(35, ' '), 10, 4, kHeaderColour);
        PrintAt(s_, line, 10, 5, kHeaderColour);
        break;
      case LineClass::TotalsLine: ShowTotalsLine(line); break;
      default: break;
    }
  }

  void ShowTotalsLine(std::string_view line) {
    fileView_.Flush();  // the totals line is drawn over the view
    PrintAt(s_, "<<" + std::string(34, ' ') + ">>", 10, 3, kBracketColour);
    // The name is cut where it would reach the ">>" of the frame.
    const std::string source = "Totals line from " + list_.name;
    PrintAt(s_, std::string_view(source).substr(0, 32), 10, 7, kTotalsSourceColour);
    PrintOnRow(s_, line, 13, CentreColumn(line) + 1, kTotalsLineColour);
  }

  void UpdateFileView(std::string_view line, LineClass displayClass, std::int32_t subjectFiles) {
    if (displayClass == LineClass::BlankLine) {
      fileView_.Flush();
      ClearRegion(s_, FileView::kRows, kFileViewRowsColour);
      return;
    }
    if (IsFileLine(displayClass))
      fileView_.Add(line, subjectFiles);
  }

  TextScreen& s_;
  Host& host_;
  WindowStack& windows_;
  const ListSource& list_;
  const ReadSettings& settings_;
  std::optional<ScopedWindow> dashboard_;
  std::optional<ScopedWindow> fileViewWindow_;
  float start_ = 0;
  LineCounterFigure counter_{"#####,", 25, 15, kProgressColour};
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
  PrintAt(screen, lines, 16, CentreColumn(lines), kLineTotalColour);
  const std::string seconds(
      TrimBlanks(FormatNumber(NumberText(static_cast<double>(elapsed)), "###") + " Seconds used to read input file"));
  PrintAt(screen, seconds, 19, CentreColumn(seconds), kSecondsColour);
  ShowEnterPrompt(screen, 30);
}

}  // namespace

MasterListRead ReadMasterListBatch(TextScreen& screen, Host& host, const ListSource& list,
                               const ReadSettings& settings) {
  BatchView view(screen);
  return ReadMasterList(list, settings, host, view);
}

MasterListRead ReadMasterListInteractive(TextScreen& screen, Host& host, WindowStack& windows,
                                     const ListSource& list, const ReadSettings& settings) {
  InteractiveView view(screen, host, windows, list, settings);
  MasterListRead result = ReadMasterList(list, settings, host, view);
  if (result.outcome == ReadOutcome::Read) {
    const float elapsed = ElapsedSeconds(view.Start(), static_cast<float>(host.SecondsSinceMidnight()));
    ShowClosingReport(screen, view.LinesRead(), elapsed);
    WaitForEnter(host);
  }
  view.CloseWindows();
  return result;
}

}  // namespace catalox
