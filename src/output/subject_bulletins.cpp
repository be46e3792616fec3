/*
 * Renders the table of subject totals in two forms from one set of code: rows are built as
 * coloured pieces, and the form decides at the last step whether the colours are written.
 * WriteSubjectTable puts the heading, the subjects and the grand totals in that order, and a stop
 * request comes back through it as false. The date is read once before the two bulletins, so both
 * carry the same one. The batch and interactive entry points share WriteSubjectBulletinFiles and
 * differ only in what they show.
 */
#include "output/subject_bulletins.h"

#include <algorithm>

#include "listing/line_class.h"
#include "listing/subject_summary.h"
#include "output/ansi_colours.h"
#include "output/listing_names.h"
#include "output/writer_presentation.h"
#include "model/dates.h"
#include "model/number_format.h"
#include "model/text_layout.h"
#include "ui/status_rows.h"

namespace catalox {
namespace {

using C = AnsiColour;

void Put(ListingFile& file, LineForm form, const ColourLine& line) {
  file.Line(form == LineForm::Plain ? line.Plain() : line.Ansi());
}

// The widths fix the table's columns: 1 + 4 + 3 puts the name at column 9, and 30 + 3 more puts
// the summaries at column 42. The headings and the Blanks(41) of the totals rely on the same
// positions, so they must change together.
std::string ColumnRule() {
  return " " + ThinRule(4) + Blanks(3) + ThinRule(30) + Blanks(3) + ThinRule(37);
}

// One subject: its title and summaries, on one line or two.
void PutSubject(ListingFile& file, LineForm form, const SubjectEntry& entry) {
  const std::string title = SubjectTitle(entry);
  ColourLine row;
  // The ranges count from 1, include both ends and meet without a gap, so the plain form gives the
  // title unbroken.
  row.Add(C::Yellow, Columns(title, 1, 5))
      .Add(C::Red, Columns(title, 6, 8))
      .Add(C::Cyan, Columns(title, 9, kTitleWidth));
  const bool online = HasOnlineSummary(entry);
  const bool offline = HasOfflineSummary(entry);
  if (online) {
    // The summary is kept in a local because the pieces below are cut from a view into it.
    const std::string summary = OnlineSummary(entry);
    const std::string_view s = summary;
    row.Add(C::Yellow, Columns(s, 1, 6))
        .Add(C::Green, Columns(s, 7, 18))
        .Add(C::Yellow, Columns(s, 19, 30))
        .Add(C::Green, Columns(s, 31, 36));
    Put(file, form, row);
  }
  if (offline) {
    ColourLine second;
    // When the online summary has already gone out with the title, the offline one takes a fresh
    // line with the title's columns blank. Otherwise it joins the title's row, which has not been
    // written yet.
    ColourLine& line = online ? second.Add(Blanks(kTitleWidth)) : row;
    const std::string summary = OfflineSummary(entry);
    const std::string_view s = summary;
    line.Add(C::Yellow, Columns(s, 1, 6))
        .Add(C::Green, Columns(s, 7, 12))
        .Add(C::Red, Columns(s, 13, 22))
        .Add(C::Green, Columns(s, 23, 29))
        .Add(C::Yellow, Columns(s, 30, 30))
        .Add(C::Green, Columns(s, 31, 36));
    Put(file, form, line);
  }
  // A subject without summaries still gets its title line, so no listed subject drops out of the
  // table.
  if (!online && !offline) Put(file, form, row);
}

void PutTotals(ListingFile& file, LineForm form, const ListTotals& totals) {
  Put(file, form, ColourLine().Add(C::Blue, ColumnRule()));
  // With the subject count filling the five places of its pattern, 5 + 3 + 14 + 19 = 41 columns
  // stand before the file count, which lines it up with the rows below.
  Put(file, form,
      ColourLine()
          .Add(C::White, FormatInteger(totals.subjectCount, "####,"))
          .Add(C::Red, " - ")
          .Add(C::Yellow, "Total Subjects" + Blanks(19))
          .Add(C::Green, FormatInteger(totals.onlineCount, "#####,"))
          .Add(C::Cyan, " Files, Using ")
          .Add(C::Green, FormatInteger(totals.totalBytes, "##########,"))
          .Add(C::Cyan, " Bytes"));
  Put(file, form,
      ColourLine()
          .Add(Blanks(41))
          .Add(C::Red, FormatInteger(totals.offlineCount, "#####,"))
          .Add(C::Cyan, " Files,")
          .Add(C::Red, " OFF-LINE,")
          .Add(C::Cyan, " Using")
          .Add(C::Red, " 0 ")
          .Add(C::Cyan, "Bytes"));
  Put(file, form, ColourLine().Add(Blanks(41)).Add(C::Blue, DoubleRule(37)));
  Put(file, form,
      ColourLine()
          .Add(Blanks(41))
          .Add(C::White, FormatInteger(totals.fileCount, "#####,"))
          .Add(C::Cyan, " Files, Using ")
          .Add(C::White, FormatInteger(totals.databaseBytes, "##########,"))
          .Add(C::Cyan, " Bytes"));
}

bool PutSubjects(ListingFile& file, LineForm form, WriterView& view, const ListingInput& input) {
  const auto& subjects = input.tables.subjects;
  // A negative count becomes 0 before the cast, which would otherwise turn it into a huge number;
  // the outer min keeps the loop inside the table. A count of 12 with 10 entries lists 10.
  const std::size_t count = std::min(
      static_cast<std::size_t>(std::max(input.tables.totals.subjectCount, 0)), subjects.size());
  for (std::size_t n = 0; n < count; ++n) {
    // Asked between subjects, so a stop never separates the two lines of one subject.
    if (!KeepGoing(view.host)) return false;
    PutSubject(file, form, subjects[n]);
  }
  return true;
}

}  // namespace

// Twelve lines stand above the first subject and five below the last. Texts are centred before
// they are coloured, so colour sequences do not count towards the width.
bool WriteSubjectTable(ListingFile& file, LineForm form, WriterView& view, const ListingInput& input,
                       std::string_view date) {
  const Settings& settings = input.settings;
  const std::string listingTitle =
      form == LineForm::Plain ? "Master Subject Listing" : "Master Subjects Listing";
  const std::string compiled = "Compiled  " + std::string(date);
  file.Line("");
  Put(file, form, ColourLine().Add(C::White, Centred(settings.headerLine1)));
  Put(file, form, ColourLine().Add(C::Red, Centred(settings.headerLine2)));
  file.Line("");
  Put(file, form, ColourLine().Add(C::Green, Centred(listingTitle)));
  Put(file, form, ColourLine().Add(C::Magenta, Centred(compiled)));
  file.Line("");
  Put(file, form, ColourLine().Add(C::Cyan, Centred("Subject Totals Listing")));
  file.Line("");
  file.Line("");
  // " Sub#   " is 8 characters and the name with its blanks 33, so the headings start at columns 9
  // and 42 like the rule below.
  Put(file, form,
      ColourLine()
          .Add(C::Yellow, " Sub#   ")
          .Add(C::Cyan, "Subject Name" + Blanks(21))
          .Add(C::Yellow, "Total Files")
          .Add(C::Green, " and ")
          .Add(C::Yellow, "Subject Sizes"));
  Put(file, form, ColourLine().Add(C::Blue, ColumnRule()));
  if (!PutSubjects(file, form, view, input)) return false;
  PutTotals(file, form, input.tables.totals);
  return true;
}

// MASTER.LST gives MASTBLT.SBJ and MASTBLTG.SBJ; a prefix of at most 4 characters keeps the part
// before the dot within 8.
BulletinNames SubjectBulletinNames(std::string_view listFileName) {
  const std::string prefix = BulletinPrefix(listFileName);
  return {prefix + "BLT.SBJ", prefix + "BLTG.SBJ"};
}

WriteOutcome WriteSubjectBulletinFiles(WriterView& view, const ListingInput& input,
                                       const std::function<void()>& plainWritten) {
  const std::string date = ShortDate(view.host.Now());
  auto plain = [&](ListingFile& file) {
    if (!WriteSubjectTable(file, LineForm::Plain, view, input, date)) return false;
    file.Line("");
    return true;
  };
  // The closing reset keeps the last colour from running on into whatever a terminal shows next.
  auto colour = [&](ListingFile& file) {
    if (!WriteSubjectTable(file, LineForm::Ansi, view, input, date)) return false;
    file.Line(AnsiSequence(AnsiColour::Reset));
    return true;
  };
  return WriteBulletinPair(input.store, SubjectBulletinNames(input.list.name), input.list.name, plain,
                           colour, plainWritten);
}

WriteOutcome WriteSubjectBulletinsBatch(WriterView& view, const ListingInput& input, BatchLog& log) {
  const BulletinNames names = SubjectBulletinNames(input.list.name);
  log.Centred("Writing Subject Lists: " + names.plain + " & " + names.colour);
  log.Advance();
  // Nothing is shown between the two files here, but the callback must still be callable: an empty
  // std::function would throw when called.
  return WriteSubjectBulletinFiles(view, input, [] {});
}

WriteOutcome WriteSubjectBulletinsInteractive(WriterView& view, const ListingInput& input) {
  MessageWindows windows(view.windows, view.screen);
  ShowStatusText(view.screen, "Writing...");
  windows.Show({8, 25, 10, 57}, kWorkMessage, "Writing Subject Lists to File");
  WriteOutcome outcome = WriteSubjectBulletinFiles(view, input, [&] { ShowAsciiWritten(windows); });
  FinishInteractive(view, windows, outcome, [&] {
    ShowAnsiWritten(windows);
    ShowEnterPrompt(view.screen, kScreenColumns);
  });
  return outcome;
}

}  // namespace catalox
