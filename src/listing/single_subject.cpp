/*
 * Lets the user pick subjects from a menu and writes each chosen one to a listing file of its own.
 * The menu's items come from the subject table, but the file lines are read again from the master
 * list, so the two are tied together only by the subject's number, counted from 1. For each choice
 * the list is searched for that header, the subject's lines are copied between a heading and the
 * stored summaries, and the result is either committed or abandoned. Afterwards a box reports the
 * outcome and the menu returns, until a key other than Enter or a stop request ends it.
 */
#include "listing/single_subject.h"

#include <cstdio>

#include "listing/line_class.h"
#include "listing/line_reader.h"
#include "listing/progress.h"
#include "support/keys.h"
#include "support/number_format.h"
#include "support/output_file.h"
#include "support/text_layout.h"

namespace catalox {
namespace {

void ShowStatusText(TextScreen& screen, std::string_view text, int lastColumn = 80) {
  // Blanks go out first, so that a shorter text leaves nothing of a longer one before it.
  PrintAt(screen, std::string(static_cast<std::size_t>(lastColumn), ' '), 25, 1, 112);
  PrintAt(screen, text, 25, 1, 112);
}

// Other keys are read and dropped. Without a keyboard, or once a stop is requested, it returns at
// once, so an unattended run does not hang here.
void WaitForEnter(Host& host) {
  while (host.HasKeyboard() && !host.StopRequested())
    if (host.ReadKey() == keys::Enter) return;
}

// A message box of the action: rows top..top+2, centred on the text.
void ShowBox(SingleSubjectContext& c, int window, int top, std::string_view text, int frame,
             int colour) {
  const int p = CentreColumn(text);
  // The box is four columns wider than the text: a frame column and a blank on each side, which is
  // why the text starts at p + 2.
  OpenWindow(c.windows, c.screen, window, {top, p, top + 2, p + static_cast<int>(text.size()) + 3},
             frame);
  PrintAt(c.screen, text, top + 1, p + 2, colour);
}

// A summary that was never stored holds code-0 characters; it counts as blanks.
bool Stored(const std::string& summary) {
  return summary.find_first_not_of(std::string_view(" \0", 2)) != std::string::npos;
}

// The count at the start of a summary ("1,200 Files, ..." -> 1200).
std::int64_t SummaryCount(const std::string& summary) {
  // A short count brings other characters along: "12 Files" gives "12 Fi", and NumberReadFrom has
  // to take the number from its start.
  std::string digits;
  for (char ch : summary.substr(0, 5))
    if (ch != ',') digits += ch;
  return RoundHalfEven(NumberReadFrom(digits));
}

std::vector<std::string> SubjectMenu(const ListTables& tables) {
  std::vector<std::string> items;
  // Bounded by subjectCount, not by the size of the table. Item n - 1 belongs to subject n, as in
  // ListingWriter::Entry.
  for (int n = 1; n <= tables.totals.subjectCount; ++n)
    items.push_back(tables.subjects[static_cast<std::size_t>(n - 1)].title);
  return items;
}

class ListingWriter {
 public:
  ListingWriter(SingleSubjectContext& c, int subject) : c_(c), subject_(subject) {}

  // Writes the listing; an empty result means success, otherwise the message to show.
  std::string Write(const std::string& outputName) {
    DosError error;
    LineReader reader;
    if (!reader.Open(c_.listFileName, error)) return DosErrorText(error.Code());
    // The output name can equal the list's own: subject 3 of "FILES.003" gives "FILES.003". This
    // has to be checked before file_.Open.
    if (SameFile(outputName, c_.listFileName))
      return "Listing would overwrite the master list";
    if (!FindHeader(reader)) return "Subject not found in list";
    std::string line;
    // The line right after the header is taken whatever its class and goes out ahead of the
    // heading, so CopySubject starts with the line after it. The output is opened only once this
    // line is there; a failure up to here leaves no new file.
    if (!reader.ReadLine(line)) return "Subject has no lines in list";
    if (!file_.Open(outputName, error)) return DosErrorText(error.Code());
    file_.WriteLine(line);
    WriteHeading();
    CopySubject(reader);
    WriteTotals();
    // A stop ends the copying early without an error, so it is checked before the commit;
    // otherwise a cut-off listing would be kept as a whole one.
    if (c_.host.StopRequested()) {
      file_.Abandon();
      return "Stopped";
    }
    // A failed read ends the copy loop just as the end of the list does; only this check tells
    // them apart.
    if (reader.ReadFailed()) {
      file_.Abandon();
      return DosErrorText(ErrorNumberFromErrno(reader.ReadErrno()));
    }
    if (!file_.Commit(error)) return DosErrorText(error.Code());
    return {};
  }

 private:
  // Finds the n-th subject header, counted from the first line as the reader numbers them.
  bool FindHeader(LineReader& reader) {
    std::string line;
    int headers = 0;
    while (!c_.host.StopRequested() && reader.ReadLine(line)) {
      AdvanceSpinnerTick(c_.spinnerTick);
      ShowSpinner(c_.screen, 25, 25, 116, c_.spinnerTick);
      c_.host.Pump();
      // The count goes up only on header lines, since && skips the increment for others. For
      // subject 3 the search returns at the third header, with the reader at the line after it.
      if (ClassifyLine(line) == LineClass::SubjectHeader && ++headers == subject_) return true;
    }
    return false;
  }

  void WriteHeading() {
    const Settings& s = c_.settings;
    file_.WriteLine(CentreBlanks(s.headerLine1) + s.headerLine1);
    file_.WriteLine(CentreBlanks(s.headerLine2) + s.headerLine2);
    file_.WriteLine("");
    const std::string title = "Single Subject Listing";
    file_.WriteLine(CentreBlanks(title) + title);
    const std::string compiled = "Compiled  " + ShortDate(c_.host.Now());
    file_.WriteLine(CentreBlanks(compiled) + compiled);
    file_.WriteLine("");
    file_.WriteLine("");
    const SubjectEntry& entry = Entry();
    file_.WriteLine("Subject " + std::string(TrimBlanks(entry.title)));
    file_.WriteLine("");
  }

  // Copies the subject's lines up to its closing blank line (or the end of the list).
  void CopySubject(LineReader& reader) {
    std::string line;
    while (!c_.host.StopRequested() && reader.ReadLine(line)) {
      // The closing blank line is read but not written.
      if (ClassifyLine(line) == LineClass::BlankLine) return;
      file_.WriteLine(line);
      c_.host.Pump();
    }
  }

  void WriteTotals() {
    const SubjectEntry& entry = Entry();
    file_.WriteLine(std::string(78, '\xC4'));
    // With one summary stored, that one alone is written. Only with both does a second rule and a
    // sum follow: 1,200 on-line and 300 off-line files give a total of 1500.
    const bool online = Stored(entry.onlineSummary);
    if (online) file_.WriteLine(entry.onlineSummary);
    if (!Stored(entry.offlineSummary)) return;
    file_.WriteLine(entry.offlineSummary);
    if (!online) return;
    file_.WriteLine(std::string(36, '\xCD'));
    const std::int64_t files = SummaryCount(entry.onlineSummary) + SummaryCount(entry.offlineSummary);
    file_.WriteLine(FormatInteger(files, "####,") + " Total Files, in Subject " +
                    std::to_string(subject_));
  }

  const SubjectEntry& Entry() const {
    // Needs a subject from 1 to the table's size; nothing is checked here.
    return c_.tables.subjects[static_cast<std::size_t>(subject_ - 1)];
  }

  SingleSubjectContext& c_;
  int subject_;
  OutputFile file_;
};

// Writes one subject's listing with its windows and prompt.
void WriteChosenSubject(SingleSubjectContext& c, int subject) {
  ShowStatusText(c.screen, "Searching input file...");
  const std::string outputName = SingleSubjectFileName(c.listFileName, subject);
  ShowBox(c, 2, 8, "Creating Output File " + outputName, 14, 12);
  ShowBox(c, 3, 13, "Searching for Subject " + std::to_string(subject), 11, 13);
  ListingWriter writer(c, subject);
  // An empty string means success, so every failure in Write has to return some text.
  const std::string failure = writer.Write(outputName);
  if (failure.empty()) {
    ShowBox(c, 4, 18, outputName + " Written to Disk!", 10, 15);
  } else {
    ShowBox(c, 4, 18, failure, 14, 140);
  }
  ShowStatusText(c.screen, "Press <Enter> to continue...");
  WaitForEnter(c.host);
  CloseWindow(c.windows, c.screen, 4);
  CloseWindow(c.windows, c.screen, 3);
  CloseWindow(c.windows, c.screen, 2);
}

void ShowNoSubjects(SingleSubjectContext& c) {
  const std::string text = "No Subjects in List!";
  ShowBox(c, 2, 11, text, 14, 140);
  ShowStatusText(c.screen, "Press <Enter> to continue...");
  WaitForEnter(c.host);
  CloseWindow(c.windows, c.screen, 2);
}

}  // namespace

std::string SingleSubjectFileName(std::string_view listFileName, int subject) {
  // The name is kept up to and including its first dot: "FILES.BBS" and subject 7 give
  // "FILES.007". Without a dot nothing of it is kept and the result is just "007". Numbers from
  // 1000 on take more than three digits.
  std::size_t dot = listFileName.find('.');
  std::string name(dot == std::string_view::npos ? std::string_view{} : listFileName.substr(0, dot + 1));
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
  // Kept outside the loop, so that the menu comes back with the last chosen subject rather than
  // the first.
  int subject = 1;
  while (!c.host.StopRequested()) {
    // Only columns 1 to 60 are cleared and written, which leaves the rest of the row for the hint
    // at column 61.
    ShowStatusText(c.screen, "Highlight desired Subject  <Enter> Selects  <ESC> Quits...", 60);
    PrintAt(c.screen, "[\x18][\x19] Moves Hilite", 25, 61, 112);
    ShowCursor(c.screen, false);
    MoveCursor(c.screen, 8, 19);
    int maxRow = 23;
    int action = 0;
    std::string key;
    VERTMENU(c.menu, c.screen, c.host, items, subject, 42, maxRow, key, action,
             c.subjectMenuColours);
    ShowCursor(c.screen, false);
    // The stop is checked again because it may have come while the menu was open; then no listing
    // is started even if Enter was the last key.
    if (key != keys::Enter || c.host.StopRequested()) return;
    WriteChosenSubject(c, subject);
  }
}

}  // namespace catalox
