#include "output/single_subject.h"

#include <cstdio>
#include <optional>

#include "listing/line_class.h"
#include "listing/line_reader.h"
#include "listing/progress.h"
#include "listing/subject_summary.h"
#include "model/dates.h"
#include "model/text_layout.h"
#include "ui/colour_scheme.h"
#include "output/subject_totals.h"
#include "platform/output_file.h"
#include "ui/prompts.h"
#include "ui/vertical_menu.h"

namespace catalox {
namespace {

constexpr int kSpinnerRow = 25;
constexpr int kSpinnerColumn = 25;
constexpr int kSpinnerColour = kTitleColour;

// A message box of the action, three rows from top, centred on its text.
void ShowBox(SingleSubjectContext& c, int window, int top, std::string_view text, int frame,
             int colour) {
  ShowMessageWindow(c.windows, c.screen, window, MessageBox(top, text), frame, text, colour);
}

std::vector<std::string> SubjectMenu(const ListTables& tables) {
  std::vector<std::string> items;
  for (int n = 1; n <= tables.totals.subjectCount; ++n)
    items.push_back(SubjectTitle(tables.subjects[static_cast<std::size_t>(n - 1)]));
  return items;
}

// What became of one subject's listing: written (with a note when the subject ran to the end
// of the list), refused or failed with the message to show, or stopped; and what the sysop's
// log is told, when anything.
struct ListingOutcome {
  enum Kind { Written, Failed, Stopped } kind = Failed;
  std::string text;
  std::string logText;
};

// The line after the header stands under the heading when it is the subject's first file
// line or continues a description; any other line (an empty line, a rule) stays above it.
bool StandsUnderHeading(std::string_view line) {
  const LineClass lineClass = ClassifyLine(line);
  return IsFileLine(lineClass) || lineClass == LineClass::ContinuationLine;
}

class ListingWriter {
 public:
  ListingWriter(SingleSubjectContext& c, int subject) : c_(c), subject_(subject) {}

  ListingOutcome Write(const std::string& outputName) {
    const std::string refusal = MasterListRefusal(outputName, c_.listFileName);
    if (!refusal.empty()) return Failure(refusal);
    LineReader reader;
    if (Expected<> opened = reader.Open(c_.listFileName); !opened)
      return Failure(opened.Error().Text(), c_.listFileName + ": " + opened.Error().Reason());
    const bool found = FindHeader(reader);
    std::string line;
    const bool hasLine = found && reader.ReadLine(line);
    if (const auto end = Interrupted(reader)) return *end;
    if (!found)
      return Failure("Subject " + std::to_string(subject_) + " not found in " + c_.listFileName);
    if (!hasLine)
      return Failure("Subject " + std::to_string(subject_) + " has no lines in " + c_.listFileName);
    if (Expected<> opened = file_.Open(outputName); !opened) return FileFailure(outputName, opened.Error());
    const bool underHeading = StandsUnderHeading(line);
    if (!underHeading) file_.WriteLine(line);
    WriteHeading();
    if (underHeading) file_.WriteLine(line);
    const bool closed = CopySubject(reader);
    WriteTotals();
    if (const auto end = Interrupted(reader)) {
      file_.Abandon();
      return *end;
    }
    if (Expected<> done = file_.Commit(); !done) return FileFailure(outputName, done.Error());
    if (closed) return {ListingOutcome::Written, outputName + " Written to Disk!", {}};
    return {ListingOutcome::Written, outputName + " Written to Disk! (the subject runs to the end of the list)",
            outputName + ": warning: subject " + std::to_string(subject_) +
                " runs to the end of the list: no empty line closes it"};
  }

 private:
  // A failure whose message the log is told as well, or in the log's own words.
  static ListingOutcome Failure(std::string text, std::string logText = {}) {
    if (logText.empty()) logText = text;
    return {ListingOutcome::Failed, std::move(text), std::move(logText)};
  }

  static ListingOutcome FileFailure(const std::string& outputName, const DosError& error) {
    return Failure(error.Text(), outputName + ": not written: " + error.Reason());
  }

  // A stop request or a failed read that ended the reading early.
  std::optional<ListingOutcome> Interrupted(const LineReader& reader) {
    if (c_.host.StopRequested()) return ListingOutcome{ListingOutcome::Stopped, {}, {}};
    if (reader.ReadFailed()) {
      const DosError error = reader.ReadError();
      return Failure(error.Text(), c_.listFileName + ": " + error.Reason());
    }
    return std::nullopt;
  }

  // Finds the n-th subject header, counted from the first line as the reader numbers them.
  bool FindHeader(LineReader& reader) {
    std::string_view line;
    int headers = 0;
    while (!c_.host.StopRequested() && reader.NextLine(line)) {
      AdvanceSpinnerTick(c_.spinnerTick);
      ShowSpinner(c_.screen, kSpinnerRow, kSpinnerColumn, kSpinnerColour, c_.spinnerTick);
      c_.host.Pump();
      if (ClassifyLine(line) == LineClass::SubjectHeader && ++headers == subject_) return true;
    }
    return false;
  }

  void WriteHeading() {
    const Settings& s = c_.settings;
    file_.WriteLine(Centred(s.headerLine1));
    file_.WriteLine(Centred(s.headerLine2));
    file_.WriteLine("");
    const std::string title = "Single Subject Listing";
    file_.WriteLine(Centred(title));
    const std::string compiled = "Compiled  " + ShortDate(c_.host.Now());
    file_.WriteLine(Centred(compiled));
    file_.WriteLine("");
    file_.WriteLine("");
    file_.WriteLine("Subject " + std::string(TrimBlanks(SubjectTitle(Entry()))));
    file_.WriteLine("");
  }

  // Copies the subject's lines up to its closing blank line; false when the list ended first.
  bool CopySubject(LineReader& reader) {
    std::string_view line;
    while (!c_.host.StopRequested() && reader.NextLine(line)) {
      if (ClassifyLine(line) == LineClass::BlankLine) return true;
      file_.WriteLine(line);
      c_.host.Pump();
    }
    return false;
  }

  void WriteTotals() {
    for (const std::string& line : SubjectTotalsLines(Entry(), subject_)) file_.WriteLine(line);
  }

  const SubjectEntry& Entry() const {
    return c_.tables.subjects[static_cast<std::size_t>(subject_ - 1)];
  }

  SingleSubjectContext& c_;
  int subject_;
  OutputFile file_;
};

// Writes one subject's listing with its windows, and waits for Enter.
void WriteChosenSubject(SingleSubjectContext& c, int subject) {
  ShowStatusText(c.screen, "Searching input file...");
  const std::string outputName = SingleSubjectFileName(c.listFileName, subject);
  ShowBox(c, 2, 8, "Creating Output File " + outputName, 14, 12);
  ShowBox(c, 3, 13, "Searching for Subject " + std::to_string(subject), 11, 13);
  ListingWriter writer(c, subject);
  const ListingOutcome outcome = writer.Write(outputName);
  if (!outcome.logText.empty()) c.host.Log(outcome.logText);
  if (outcome.kind != ListingOutcome::Stopped) {
    if (outcome.kind == ListingOutcome::Written) {
      ShowBox(c, 4, 18, outcome.text, 10, 15);
    } else {
      ShowErrorWindow(c.windows, c.screen, 4, 18, outcome.text);
    }
    ShowEnterPrompt(c.screen);
    WaitForEnter(c.host);
    c.windows.Close(c.screen, 4);
  }
  c.windows.Close(c.screen, 3);
  c.windows.Close(c.screen, 2);
}

void ShowNoSubjects(SingleSubjectContext& c) {
  ShowErrorWindow(c.windows, c.screen, 2, 11, "No Subjects in List!");
  ShowEnterPrompt(c.screen);
  WaitForEnter(c.host);
  c.windows.Close(c.screen, 2);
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

void WriteSingleSubject(SingleSubjectContext& c) {
  if (c.tables.totals.subjectCount <= 0) {
    ShowNoSubjects(c);
    return;
  }
  std::vector<std::string> items = SubjectMenu(c.tables);
  int subject = 1;
  while (!c.host.StopRequested()) {
    ShowStatusText(c.screen, "Highlight desired Subject  <Enter> Selects  <ESC> Quits...", 60);
    ShowKeyHelp(c.screen);
    ShowCursor(c.screen, false);
    MoveCursor(c.screen, 8, 19);
    VerticalMenu menu(c.screen, c.host, items, 42, c.subjectMenuColours, 23);
    const std::optional<int> picked = menu.Pick(subject);
    subject = menu.Choice();
    ShowCursor(c.screen, false);
    if (!picked || c.host.StopRequested()) return;
    WriteChosenSubject(c, subject);
  }
}

}  // namespace catalox
