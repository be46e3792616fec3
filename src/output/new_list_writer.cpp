#include "output/new_list_writer.h"

#include <algorithm>
#include <string>

#include "listing/line_class.h"
#include "listing/progress.h"
#include "output/listing_file.h"
#include "output/listing_names.h"
#include "output/subject_bulletins.h"
#include "output/subject_totals.h"
#include "output/writer_presentation.h"
#include "model/dates.h"
#include "model/number_format.h"
#include "model/text_layout.h"

namespace catalox {
namespace {

// Lines of the master list that head it and are not copied.
constexpr int kHeadLines = 8;
constexpr int kTitleLine = 6;

// Where the copy of the master list stands.
struct CopyState {
  int subject = 0;  // subject headers met, counted from the first line as the reader does
  LineClass previous = LineClass::OtherLine;
  bool done = false;  // the totals line has been replaced
};

void CountHeader(CopyState& state, LineClass lineClass) {
  if (lineClass == LineClass::SubjectHeader) ++state.subject;
}

std::string ReadFailureText(const LineReader& reader) {
  return DosErrorText(ErrorNumberFromErrno(reader.ReadErrno()));
}

// The grand totals in place of the board's totals line.
void PutClosingBlock(ListingFile& file, const ListTotals& totals) {
  const std::string indent = Blanks(21);
  file.Line(indent + FormatInteger(totals.onlineCount, "#####,") + " Files, Using " +
            FormatInteger(totals.totalBytes, "##########,") + " Bytes");
  file.Line(indent + FormatInteger(totals.offlineCount, "#####,") +
            " Files, OFF-LINE, Using 0 Bytes");
  file.Line(indent + DoubleRule(37));
  file.Line(indent + FormatInteger(totals.fileCount, "#####,") + " Files, Using " +
            FormatInteger(totals.databaseBytes, "##########,") + " Bytes");
  file.Line("");
}

void CopyLine(ListingFile& file, const ListTables& tables, std::string_view line,
              LineClass lineClass, CopyState& state) {
  CountHeader(state, lineClass);
  switch (lineClass) {
    case LineClass::OnlineFile:
    case LineClass::OfflineFile:
    case LineClass::ContinuationLine:
    case LineClass::SubjectHeader: file.Line(line); break;
    case LineClass::BlankLine: {
      const int listed = std::min(tables.totals.subjectCount,
                                  static_cast<std::int32_t>(tables.subjects.size()));
      // File lines before the first header, or beyond the subjects read, have no entry.
      if (IsFileLine(state.previous) && state.subject >= 1 && state.subject <= listed) {
        const SubjectEntry& entry = tables.subjects[static_cast<std::size_t>(state.subject - 1)];
        for (const std::string& totals : SubjectTotalsLines(entry, state.subject)) file.Line(totals);
      }
      file.Line("");
      break;
    }
    case LineClass::TotalsLine:
      PutClosingBlock(file, tables.totals);
      state.done = true;
      break;
    case LineClass::OtherLine: break;
  }
}

// Reads the head lines of the master list; they are not copied, but their subject headers
// are counted. Gives the listing title from the sixth.
std::string ReadHeadLines(LineReader& reader, CopyState& state) {
  std::string title;
  std::string line;
  for (int n = 1; n <= kHeadLines && reader.ReadLine(line); ++n) {
    CountHeader(state, ClassifyLine(line));
    if (n == kTitleLine) title = TrimBlanks(line);
  }
  return title;
}

void PutListingHead(ListingFile& file, const Settings& settings, const std::string& date,
                    const std::string& title) {
  file.Line(" " + DoubleRule(78));
  file.Line("");
  file.Line("");
  file.Line(Centred(settings.headerLine1));
  file.Line(Centred(settings.headerLine2));
  file.Line("");
  file.Line(Centred("Master File Listing"));
  file.Line(Centred("Compiled " + date));
  file.Line("");
  file.Line("");
  file.Line(Centred(title));
  file.Line("");
  file.Line("");
}

}  // namespace

WriteOutcome WriteNewListFile(WriterView& view, const ListingInput& input, const NewListSteps& steps) {
  WriteOutcome outcome;
  ListingFile file;
  if (!file.Open(input.store, NewListName(input.list.name), input.list.name, outcome.errorText))
    return outcome;
  LineReader reader;
  DosError error;
  if (!reader.Open(input.list, error)) {
    outcome.errorText = DosErrorText(error.Code());
    return outcome;
  }
  steps.filesOpened();

  const std::string date = ShortDate(view.host.Now());
  if (!WriteSubjectTable(file, LineForm::Plain, view, input, date)) {
    outcome.errorText = kStoppedText;
    return outcome;
  }
  file.Line("");
  file.Line("");
  CopyState state;
  const std::string title = ReadHeadLines(reader, state);
  PutListingHead(file, input.settings, date, title);
  steps.headsWritten();

  std::string_view line;
  while (!state.done && !reader.ReadFailed() && reader.NextLine(line)) {
    const LineClass lineClass = ClassifyLine(line);
    steps.lineRead(reader);
    if (!KeepGoing(view.host)) {
      outcome.errorText = kStoppedText;
      return outcome;
    }
    CopyLine(file, input.tables, line, lineClass, state);
    state.previous = PreviousClassAfter(state.previous, lineClass);
  }
  if (reader.ReadFailed()) {
    outcome.errorText = ReadFailureText(reader);
    return outcome;
  }
  outcome.written = file.Commit(outcome.errorText);
  return outcome;
}

WriteOutcome WriteNewListBatch(WriterView& view, const ListingInput& input, int& batchRow) {
  TextScreen& screen = view.screen;
  bool announced = false;
  auto announce = [&] {
    ShowBatchLine(screen, "Writing New List to: " + NewListName(input.list.name), batchRow);
    ++batchRow;
    announced = true;
  };
  NewListSteps steps;
  steps.filesOpened = announce;
  steps.headsWritten = [&] {
    view.spinnerTick = 0;
    ShowBatchText(screen, "Writing...", batchRow, 34);
  };
  steps.lineRead = [&](const LineReader&) {
    AdvanceSpinnerTick(view.spinnerTick);
    ShowSpinner(screen, batchRow, 45, 7, view.spinnerTick);
  };
  const WriteOutcome outcome = WriteNewListFile(view, input, steps);
  if (!announced) announce();
  ClearBatchLine(screen, batchRow);
  return outcome;
}

WriteOutcome WriteNewListInteractive(WriterView& view, const ListingInput& input) {
  TextScreen& screen = view.screen;
  ActionWindows windows;
  ShowStatusText(screen, "Writing...");
  const std::string creating = "Creating Output File " + NewListName(input.list.name);
  ShowMessage(view, windows, 2, MessageBox(8, creating), 14, creating, 12);
  PercentGauge gauge(33);
  NewListSteps steps;
  steps.filesOpened = [&] {
    ShowMessage(view, windows, 3, {13, 28, 15, 55}, 11, "Writing New List to File", 13);
  };
  steps.headsWritten = [&] {
    view.spinnerTick = 0;
    DrawPercentGauge(screen, 33);
  };
  steps.lineRead = [&](const LineReader& reader) {
    AdvanceSpinnerTick(view.spinnerTick);
    ShowSpinner(screen, 25, 12, 116, view.spinnerTick);
    gauge.Show(screen, reader.Consumed(), reader.Length());
  };
  const WriteOutcome outcome = WriteNewListFile(view, input, steps);
  FinishInteractive(view, windows, outcome, [&] {
    ShowMessage(view, windows, 4, {18, 25, 20, 58}, 10, "New File List Written to Disk!", 15);
    ShowEnterPrompt(screen, 30);
  });
  return outcome;
}

}  // namespace catalox
