#include "output/new_list_writer.h"

#include <algorithm>
#include <optional>
#include <string>

#include "listing/line_class.h"
#include "listing/line_reader.h"
#include "listing/new_list_rules.h"
#include "output/listing_file.h"
#include "output/listing_names.h"
#include "output/subject_bulletins.h"
#include "output/subject_totals.h"
#include "output/writer_presentation.h"
#include "model/dates.h"
#include "model/number_format.h"
#include "model/text_layout.h"
#include "ui/colour_scheme.h"
#include "ui/progress.h"
#include "ui/status_rows.h"

namespace catalox {
namespace {

// The body is copied in pieces of this size, the presentation told after each.
constexpr std::uint64_t kPieceSize = 4 << 20;

// Where the line-by-line copy of the master list stands.
struct CopyState {
  NewListRules rules;
  int subject = 0;  // subject headers met, counted from the first line as the reader does
  bool done = false;  // the totals line has been replaced
};

// The next line's class, its header counted.
LineClass ClassOf(CopyState& state, std::string_view line) {
  const LineClass lineClass = ClassifyLine(line);
  if (lineClass == LineClass::SubjectHeader) ++state.subject;
  return lineClass;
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

// The totals of the subject whose blank line follows; file lines before the first header,
// or beyond the subjects read, have no entry.
void PutSubjectTotals(ListingFile& file, const ListTables& tables, int subject) {
  const int listed =
      std::min(tables.totals.subjectCount, static_cast<std::int32_t>(tables.subjects.size()));
  if (subject < 1 || subject > listed) return;
  const SubjectEntry& entry = tables.subjects[static_cast<std::size_t>(subject - 1)];
  for (const std::string& totals : SubjectTotalsLines(entry, subject)) file.Line(totals);
}

// A body line as the new list's rules step it.
void CopyLine(ListingFile& file, const ListTables& tables, std::string_view line, NewListStep step,
              CopyState& state) {
  switch (step) {
    case NewListStep::TotalsBefore: PutSubjectTotals(file, tables, state.subject); [[fallthrough]];
    case NewListStep::Copied: file.Line(line); break;
    case NewListStep::ClosingBlock:
      PutClosingBlock(file, tables.totals);
      state.done = true;
      break;
    case NewListStep::HeadLine:
    case NewListStep::TitleLine:
    case NewListStep::LeftOut: break;
  }
}

// Reads the head lines of the master list; they are not copied, but their subject headers
// are counted. Gives the listing title from the title line.
std::string ReadHeadLines(LineReader& reader, CopyState& state) {
  std::string title;
  std::string_view line;
  while (state.rules.InHead() && reader.NextLine(line)) {
    if (state.rules.Step(ClassOf(state, line)) == NewListStep::TitleLine) title = TrimBlanks(line);
  }
  return title;
}

void PutListingHead(ListingFile& file, const Settings& settings, const std::string& date,
                    std::string_view title) {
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

// The subject head and the listing head; false when the program was asked to stop.
bool PutHeads(ListingFile& file, WriterView& view, const ListingInput& input, std::string_view title) {
  const std::string date = ShortDate(view.host.Now());
  if (!WriteSubjectTable(file, LineForm::Plain, view, input, date)) return false;
  file.Line("");
  file.Line("");
  PutListingHead(file, input.settings, date, title);
  return true;
}

WriteOutcome WriteByLines(ListingFile& file, WriterView& view, const ListingInput& input,
                          const NewListSteps& steps) {
  LineReader reader;
  if (Expected<> opened = reader.Open(input.list); !opened) return WriteOutcome::ListFailed(input.list.name, opened.Error());
  steps.filesOpened();
  CopyState state;
  const std::string title = ReadHeadLines(reader, state);
  if (!PutHeads(file, view, input, title)) return WriteOutcome::Failed(std::string(kStoppedText));

  steps.headsWritten();

  std::string_view line;
  while (!state.done && !reader.ReadFailed() && reader.NextLine(line)) {
    const LineClass lineClass = ClassOf(state, line);
    steps.progressed(reader.Consumed(), reader.Length());
    if (!KeepGoing(view.host)) return WriteOutcome::Failed(std::string(kStoppedText));
    CopyLine(file, input.tables, line, state.rules.Step(lineClass), state);
  }
  if (reader.ReadFailed()) return WriteOutcome::ListFailed(input.list.name, reader.ReadError());
  return file.Commit();
}

// The master list's bytes when its body can be copied as it stands: the plan says so and
// the list is still the one that was read.
std::optional<ListBytes> BodySource(const ListingInput& input) {
  const NewListPlan& plan = input.newList;
  if (!plan.copyable) return std::nullopt;
  if (input.list.bytes) {
    if (plan.file || input.list.bytes->size() != plan.length) return std::nullopt;
    return ListBytes{nullptr, *input.list.bytes};
  }
  if (!plan.file || !plan.file->Unchanged(input.list.name)) return std::nullopt;
  return ListBytes{plan.file.get(), {}};
}

enum class CopyEnd { Copied, CutShort, Stopped };

// The body as spans of the list, copied in pieces, each span followed by the totals that go
// in at its end; then the closing block.
CopyEnd CopyBody(ListingFile& file, const ListBytes& source, WriterView& view,
                 const ListingInput& input, const NewListSteps& steps) {
  const NewListPlan& plan = input.newList;
  std::uint64_t at = plan.bodyStart;
  for (std::size_t m = 0; m <= plan.marks.size(); ++m) {
    const std::uint64_t to = m < plan.marks.size() ? plan.marks[m].offset : plan.bodyEnd;
    while (at < to) {
      const std::uint64_t piece = std::min(kPieceSize, to - at);
      if (!file.Copy(source, at, piece)) return CopyEnd::CutShort;
      at += piece;
      steps.progressed(at, plan.length);
      if (!KeepGoing(view.host)) return CopyEnd::Stopped;
    }
    if (m == plan.marks.size()) break;
    PutSubjectTotals(file, input.tables, plan.marks[m].subject);
    at = plan.marks[m].offset + plan.marks[m].skipped;
  }
  if (plan.endsAtTotals) PutClosingBlock(file, input.tables.totals);
  steps.progressed(plan.readEnd, plan.length);  // as far as the line-by-line path reads
  return CopyEnd::Copied;
}

}  // namespace

WriteOutcome WriteNewListFile(WriterView& view, const ListingInput& input, const NewListSteps& steps) {
  ListingFile file;
  const std::string target = NewListName(input.list.name);
  if (std::optional<WriteOutcome> refused = file.Open(input.store, target, input.list.name)) return *refused;
  const std::optional<ListBytes> source = BodySource(input);
  if (!source) return WriteByLines(file, view, input, steps);

  steps.filesOpened();
  if (!PutHeads(file, view, input, input.newList.title)) return WriteOutcome::Failed(std::string(kStoppedText));

  steps.headsWritten();
  switch (CopyBody(file, *source, view, input, steps)) {
    case CopyEnd::Stopped: return WriteOutcome::Failed(std::string(kStoppedText));
    case CopyEnd::Copied:
      if (BodySource(input)) return file.Commit();
      break;
    case CopyEnd::CutShort: break;
  }
  // The list changed while it was copied: the listing is begun again from its lines.
  if (std::optional<WriteOutcome> refused = file.Open(input.store, target, input.list.name)) return *refused;
  NewListSteps again = steps;
  again.filesOpened = [] {};
  return WriteByLines(file, view, input, again);
}

WriteOutcome WriteNewListBatch(WriterView& view, const ListingInput& input, BatchLog& log) {
  bool announced = false;
  auto announce = [&] {
    log.Centred("Writing New List to: " + NewListName(input.list.name));
    log.Advance();
    announced = true;
  };
  NewListSteps steps;
  steps.filesOpened = announce;
  steps.headsWritten = [&] {
    view.spinner.Restart();
    log.Text("Writing...", 34);
  };
  steps.progressed = [&](std::uint64_t, std::uint64_t) { view.spinner.Turn(view.screen, log.Row(), 45, kPlainColour); };
  const WriteOutcome outcome = WriteNewListFile(view, input, steps);
  if (!announced) announce();
  log.Clear();
  return outcome;
}

WriteOutcome WriteNewListInteractive(WriterView& view, const ListingInput& input) {
  TextScreen& screen = view.screen;
  MessageWindows windows(view.windows, screen);
  ShowStatusText(screen, "Writing...");
  windows.Show(8, kWorkMessage, "Creating Output File " + NewListName(input.list.name));
  PercentGauge gauge(33);
  NewListSteps steps;
  steps.filesOpened = [&] { windows.Show({13, 28, 15, 55}, kStepMessage, "Writing New List to File"); };
  steps.headsWritten = [&] {
    view.spinner.Restart();
    DrawPercentGauge(screen, 33);
  };
  steps.progressed = [&](std::uint64_t done, std::uint64_t length) {
    view.spinner.Turn(screen, 25, 12, kProgressColour);
    gauge.Show(screen, done, length);
  };
  const WriteOutcome outcome = WriteNewListFile(view, input, steps);
  FinishInteractive(view, windows, outcome, [&] {
    windows.Show({18, 25, 20, 58}, kDoneMessage, "New File List Written to Disk!");
    ShowEnterPrompt(screen, 30);
  });
  return outcome;
}

}  // namespace catalox
