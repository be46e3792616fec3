#include "output/single_subject.h"

#include <cstdio>
#include <functional>
#include <vector>

#include "listing/line_class.h"
#include "listing/line_reader.h"
#include "listing/subject_summary.h"
#include "model/dates.h"
#include "model/text_layout.h"
#include "output/listing_file.h"
#include "output/subject_totals.h"
#include "ui/prompts.h"
#include "ui/status_rows.h"
#include "ui/vertical_menu.h"

namespace catalox {
namespace {

std::vector<std::string> SubjectMenu(const ListTables& tables) {
  std::vector<std::string> items;
  for (int n = 1; n <= tables.totals.subjectCount; ++n)
    items.push_back(SubjectTitle(tables.subjects[static_cast<std::size_t>(n - 1)]));
  return items;
}

// What became of one subject's listing: the writer's outcome, and whether an empty line
// closed the subject (when not, the listing runs to the end of the list).
struct SubjectListing {
  WriteOutcome outcome;
  bool closed = true;
};

// The line after the header stands under the heading when it is the subject's first file
// line or continues a description; any other line (an empty line, a rule) stays above it.
bool StandsUnderHeading(std::string_view line) {
  const LineClass lineClass = ClassifyLine(line);
  return IsFileLine(lineClass) || lineClass == LineClass::ContinuationLine;
}

// The file-writing path of one subject's listing: the list is read again from its first
// line for the subject's header, and `lineSearched` runs after each line of the search.
class SubjectListingWriter {
 public:
  SubjectListingWriter(Host& host, const ListingInput& input, int subject)
      : host_(host), input_(input), subject_(subject) {}

  SubjectListing Write(const std::string& outputName, const std::function<void()>& lineSearched) {
    const std::string& listName = input_.list.name;
    if (std::string refusal = input_.store.Refusal(outputName, listName); !refusal.empty())
      return {WriteOutcome::Failed(std::move(refusal))};
    LineReader reader;
    if (Expected<> opened = reader.Open(input_.list); !opened) return {WriteOutcome::ListFailed(listName, opened.Error())};
    const bool found = FindHeader(reader, lineSearched);
    std::string line;
    const bool hasLine = found && reader.ReadLine(line);
    if (std::optional<WriteOutcome> end = Interrupted(reader)) return {std::move(*end)};
    if (!found) return {WriteOutcome::Failed("Subject " + std::to_string(subject_) + " not found in " + listName)};
    if (!hasLine) return {WriteOutcome::Failed("Subject " + std::to_string(subject_) + " has no lines in " + listName)};
    if (std::optional<WriteOutcome> refused = file_.Open(input_.store, outputName, listName)) return {std::move(*refused)};
    const bool underHeading = StandsUnderHeading(line);
    if (!underHeading) file_.Line(line);
    WriteHeading();
    if (underHeading) file_.Line(line);
    const bool closed = CopySubject(reader);
    for (const std::string& totals : SubjectTotalsLines(Entry(), subject_)) file_.Line(totals);
    if (std::optional<WriteOutcome> end = Interrupted(reader)) return {std::move(*end)};
    return {file_.Commit(), closed};
  }

 private:
  // A stop request or a failed read that ended the reading early.
  std::optional<WriteOutcome> Interrupted(const LineReader& reader) const {
    if (host_.StopRequested()) return WriteOutcome::Failed(std::string(kStoppedText));
    if (reader.ReadFailed()) return WriteOutcome::ListFailed(input_.list.name, reader.ReadError());
    return std::nullopt;
  }

  // Finds the n-th subject header, counted from the first line as the reader numbers them.
  bool FindHeader(LineReader& reader, const std::function<void()>& lineSearched) {
    std::string_view line;
    int headers = 0;
    while (!host_.StopRequested() && reader.NextLine(line)) {
      lineSearched();
      host_.Pump();
      if (ClassifyLine(line) == LineClass::SubjectHeader && ++headers == subject_) return true;
    }
    return false;
  }

  void WriteHeading() {
    const Settings& s = input_.settings;
    file_.Line(Centred(s.headerLine1));
    file_.Line(Centred(s.headerLine2));
    file_.Line("");
    file_.Line(Centred("Single Subject Listing"));
    file_.Line(Centred("Compiled  " + ShortDate(host_.Now())));
    file_.Line("");
    file_.Line("");
    file_.Line("Subject " + std::string(TrimBlanks(SubjectTitle(Entry()))));
    file_.Line("");
  }

  // Copies the subject's lines up to its closing blank line; false when the list ended first.
  bool CopySubject(LineReader& reader) {
    std::string_view line;
    while (!host_.StopRequested() && reader.NextLine(line)) {
      if (ClassifyLine(line) == LineClass::BlankLine) return true;
      file_.Line(line);
      host_.Pump();
    }
    return false;
  }

  const SubjectEntry& Entry() const { return input_.tables.subjects[static_cast<std::size_t>(subject_ - 1)]; }

  Host& host_;
  const ListingInput& input_;
  int subject_;
  ListingFile file_;
};

// Writes one subject's listing with its windows, and waits for Enter.
void WriteChosenSubject(WriterView& view, const ListingInput& input, int subject) {
  ShowStatusText(view.screen, "Searching input file...");
  const std::string outputName = SingleSubjectFileName(input.list.name, subject);
  MessageWindows windows(view.windows, view.screen);
  windows.Show(8, kWorkMessage, "Creating Output File " + outputName);
  windows.Show(13, kStepMessage, "Searching for Subject " + std::to_string(subject));
  SubjectListingWriter writer(view.host, input, subject);
  const SubjectListing listing =
      writer.Write(outputName, [&view] { view.spinner.Turn(view.screen, 25, 25, kProgressColour); });
  const WriteOutcome& outcome = listing.outcome;
  if (!outcome.written && view.host.StopRequested()) return;
  LogWriteOutcome(view.host, "", outcome);
  if (outcome.written && listing.closed) {
    windows.Show(18, kDoneMessage, outputName + " Written to Disk!");
  } else if (outcome.written) {
    view.host.Log(outputName + ": warning: subject " + std::to_string(subject) +
                  " runs to the end of the list: no empty line closes it");
    windows.Show(18, kDoneMessage, outputName + " Written to Disk! (the subject runs to the end of the list)");
  } else {
    windows.Show(18, kErrorMessage, outcome.errorText);
  }
  ShowEnterPrompt(view.screen);
  WaitForEnter(view.host);
}

void ShowNoSubjects(WriterView& view) {
  const ScopedWindow window = ShowErrorWindow(view.windows, view.screen, kMessageWindow, 11, "No Subjects in List!");
  ShowEnterPrompt(view.screen);
  WaitForEnter(view.host);
}

}  // namespace

std::string SingleSubjectFileName(std::string_view listFileName, int subject) {
  const std::size_t dot = listFileName.find('.');
  std::string name(dot == std::string_view::npos ? std::string_view{}
                                                 : listFileName.substr(0, dot + 1));
  char digits[16];
  std::snprintf(digits, sizeof digits, "%03d", subject);
  return name + digits;
}

void WriteSingleSubject(WriterView& view, const ListingInput& input, const ColourScheme& subjectMenuColours) {
  if (input.tables.totals.subjectCount <= 0) {
    ShowNoSubjects(view);
    return;
  }
  std::vector<std::string> items = SubjectMenu(input.tables);
  int subject = 1;
  while (!view.host.StopRequested()) {
    ShowStatusText(view.screen, "Highlight desired Subject  <Enter> Selects  <ESC> Quits...", 60);
    ShowKeyHelp(view.screen);
    ShowCursor(view.screen, false);
    MoveCursor(view.screen, 8, 19);
    VerticalMenu menu(view.screen, view.host, items, 42, subjectMenuColours, 23);
    const std::optional<int> picked = menu.Pick(subject);
    subject = menu.Choice();
    ShowCursor(view.screen, false);
    if (!picked || view.host.StopRequested()) return;
    WriteChosenSubject(view, input, subject);
  }
}

}  // namespace catalox
