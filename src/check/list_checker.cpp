/*
 * Follows the reader line by line and words each case where a line was not read the way it looks.
 * LineHandled hands a line to the handler for its class; the handlers gather problems with Note,
 * and SayLine then logs them as one finding or counts the line under the list's layout. Findings
 * on an earlier line or on the whole list go to the log directly through Add. The members carried
 * between calls describe the list up to the line before, so lines must come in order, with Finish
 * after the last one.
 */
#include "check/list_checker.h"

#include <algorithm>
#include <array>

#include "check/file_fields.h"
#include "check/file_layout.h"
#include "check/line_shapes.h"
#include "check/report_text.h"
#include "listing/line_class.h"
#include "listing/list_format.h"
#include "listing/subject_summary.h"
#include "model/text_layout.h"

namespace catalox {
namespace {

// The new master list does not copy the list's head lines.
using list_format::kHeadLines;

std::string SubjectRef(std::int32_t number, std::string_view name) {
  return "subject " + std::to_string(number) + " " + QuotedVisible(name);
}

// The name of a file line: the first word of columns 1-12.
std::string_view FileName(std::string_view line) {
  // Leading blanks are skipped inside the twelve columns, so an indented name is still found.
  // Without a blank or tab behind it, the name runs to the end of those columns.
  const std::string_view name = TrimLeftBlanks(Columns(line, 1, 12));
  return name.substr(0, name.find_first_of(" \t"));
}

// Problems of a file line that laying it out again mends.
bool LaidOutAway(FindingKind kind) {
  return kind == FindingKind::SizeSeparator || kind == FindingKind::SizeCut || kind == FindingKind::DateLong;
}

}  // namespace

void ListChecker::LineHandled(std::string_view line, LineClass lineClass, const PassProgress& progress,
                              const ListTables& tables) {
  // The progress and tables already include this line: a header is in subjectCount, and
  // previousClass is what this line leaves for the next one.
  const std::int64_t n = progress.lineCount;
  const bool whitespace = WhitespaceOnly(line);
  // Runs before the line's own handler, which may open a new banner. Description lines and other
  // text leave the block open; an empty line, a header or a totals line ends it.
  if (banner_) {
    if (IsFileLine(lineClass))
      ++banner_->files;
    else if (lineClass == LineClass::BlankLine || lineClass == LineClass::SubjectHeader ||
             lineClass == LineClass::TotalsLine)
      CloseBanner();
  }
  switch (lineClass) {
    case LineClass::SubjectHeader:
      HeaderLine(n, line, whitespace, tables);
      break;
    case LineClass::OnlineFile:
    case LineClass::OfflineFile:
      FileLine(n, line, lineClass, tables);
      break;
    case LineClass::BlankLine:
      BlankLine(progress, tables);
      break;
    case LineClass::TotalsLine:
      TotalsLine(n);
      break;
    case LineClass::ContinuationLine:
    case LineClass::OtherLine:
      OtherLine(n, line, lineClass, whitespace);
      break;
  }
  if (firstTotalsLine_ != 0 && n > firstTotalsLine_ && !whitespace) TextAfterTotals(n, lineClass, tables);
  // Must follow every Note for this line, TextAfterTotals included, or a late problem would be
  // said with the next line.
  SayLine(n, IsFileLine(lineClass));
  if (IsFileLine(progress.previousClass)) {
    // Moves on with each line after which the reader still stands in file lines. New files also
    // need their own word if they are not closed, hence the reset of notClosedTold_.
    lastFileLine_ = n;
    notClosedTold_ = false;
  }
  // Set last, because the handlers above need the state before this line: EndSubject counts the
  // files of the subject that a header ends, when progress has already gone on to the new header.
  previous_ = progress.previousClass;
  subjectFiles_ = progress.SubjectFiles();
  lineCount_ = n;
}

// Says why a header is not what it looks like, or what it leaves behind, then ends the
// subject before it and starts its own.
void ListChecker::HeaderLine(std::int64_t n, std::string_view line, bool whitespace, const ListTables& tables) {
  const std::int32_t number = tables.totals.subjectCount;
  // The tests go from the most telling reason to the least, and only the first that fits is given.
  // HeaderPlace is reached only by a header that is not a file line out of its columns.
  if (ShortTotalsLine(line)) {
    Note(FindingKind::ShortTotals, "totals line of " + std::to_string(line.size()) +
                                       " characters is read as subject header " + std::to_string(number) +
                                       " (a totals line has at least 34 characters)");
    // Keeps Finish from also saying that the list has no totals line.
    shortTotals_ = true;
  } else if (n <= kHeadLines) {
    Note(FindingKind::HeadHeader, "line is read as subject header " + std::to_string(number) + " " + QuotedVisible(line) +
                                      " but stands among the first eight lines, which the new master list "
                                      "does not copy");
  } else if (!MissedLayout(line, LineClass::SubjectHeader)) {
    HeaderPlace(n, line, whitespace, number);
  }
  // Must come before the fields below are overwritten, since it words its finding from the old
  // subject's number, name and counts.
  EndSubject();
  subject_ = number;
  subjectName_ = line;
  storedFiles_ = 0;
  lastFileLine_ = 0;
  notClosedTold_ = false;
}

// What a header that is one leaves behind it, or a line of blanks read as one.
void ListChecker::HeaderPlace(std::int64_t n, std::string_view line, bool whitespace, std::int32_t number) {
  const std::string header = "subject header " + std::to_string(number) + " " + QuotedVisible(line);
  // File lines before the first header have no subject to close, so they do not count here.
  const bool afterFile = IsFileLine(previous_) && subject_ >= 1;
  if (whitespace && afterFile) {
    Note(FindingKind::WhitespaceAfterFile, WhitespaceLine(line) + " is not empty, so it does not close " + Subject() +
                                               ": it is read as subject header " + std::to_string(number));
    // HeaderLine calls EndSubject next; this keeps it from reporting the same unclosed subject
    // again.
    notClosedTold_ = true;
  } else if (whitespace) {
    Note(FindingKind::WhitespaceHeader, WhitespaceLine(line) + " is read as subject header " + std::to_string(number) +
                                            " (any line of 2 to 33 characters is one)");
  } else if (afterFile) {
    Note(FindingKind::HeaderAfterFile,
         header + " directly follows a file line: no empty line closes " + Subject() + ", so " + StoredSummaries());
    notClosedTold_ = true;
  } else if (previous_ == LineClass::SubjectHeader && n - 1 > kHeadLines) {
    Note(FindingKind::HeaderAfterHeader,
         header + " directly follows the header of " + Subject() + ", which gets no file lines");
  }
}

void ListChecker::FileLine(std::int64_t n, std::string_view line, LineClass lineClass, const ListTables& tables) {
  const bool noSubject = tables.totals.subjectCount == 0;
  if (n <= kHeadLines)
    Note(FindingKind::HeadFile,
         std::string("file line among the first eight lines: the new master list does not copy it") +
             (noSubject ? ", and it belongs to no subject" : ""));
  else if (noSubject)
    Note(FindingKind::LooseFile,
         "file line before the first subject header: it counts in the totals but belongs to no subject");
  const std::string_view name = FileName(line);
  if (const std::uint32_t first = names_.FirstLine(name, n))
    Note(FindingKind::Duplicate,
         "file name " + QuotedVisible(name) + " stands on line " + std::to_string(Shown(first)) + " too: both are counted");
  if (lineClass != LineClass::OnlineFile) return;
  // InLayout takes the line apart again, so it is asked at most once, and only when a fault is of
  // a kind that a new layout mends.
  std::optional<bool> inLayout;
  const auto laidOut = [&](const Finding& finding) {
    if (!LaidOutAway(finding.kind)) return false;
    if (!inLayout) inLayout = InLayout(line);
    return *inLayout;
  };
  // The line is counted under the layout only if all its problems are; a duplicate name noted
  // above is enough to have it reported in full.
  if (std::optional<Finding> size = MisreadSize(line)) Note(*size, laidOut(*size));
  if (std::optional<Finding> date = UploadDateFault(line, today_)) Note(*date, laidOut(*date));
}

// A line that reads as a file line by its words but not by its columns: why, in one finding.
bool ListChecker::MissedLayout(std::string_view line, LineClass lineClass) {
  // True only when a finding was noted; HeaderLine and OtherLine then look for no further reason.
  const std::optional<FileFields> fields = ReadFileFields(line);
  if (!fields) return false;
  const std::optional<Finding> fault = MissedFileLayout(line, lineClass, *fields);
  if (!fault) return false;
  Note(*fault, InLayout(line));
  return true;
}

// Notes how many of the subject's files its stored summaries count: the reader stores
// them when an empty line comes right after a file line.
void ListChecker::BlankLine(const PassProgress& progress, const ListTables& tables) {
  if (subject_ < 1 || progress.SubjectFiles() == storedFiles_) return;
  // Whether the reader stored the summaries is seen by comparing: if the entry's summaries equal
  // those made from the running counts, all files so far are in them. Otherwise storedFiles_ keeps
  // its older count. Subject numbers start at 1, the table at 0.
  const SubjectEntry& entry = tables.subjects[static_cast<std::size_t>(subject_ - 1)];
  if (OnlineSummary(entry) == OnlineSummary(progress.subjectOnline, progress.subjectBytes) &&
      OfflineSummary(entry) == OfflineSummary(progress.subjectOffline))
    storedFiles_ = progress.SubjectFiles();
}

void ListChecker::OtherLine(std::int64_t n, std::string_view line, LineClass lineClass, bool whitespace) {
  if (whitespace) {
    // Elsewhere a line of blanks closes nothing that was open, so it is passed over.
    if (!IsFileLine(previous_) || subject_ < 1) return;
    const std::string text = WhitespaceLine(line) + " is not empty, so it does not close " + Subject();
    if (lineClass == LineClass::ContinuationLine) {
      // Leaves notClosedTold_ false, because an empty line may still close the subject; if none
      // comes, EndSubject reports it.
      Note(FindingKind::WhitespaceAfterFile, text + ": it is read as a description line");
      return;
    }
    Note(FindingKind::WhitespaceAfterFile,
         text + " (only an empty line right after a file line stores a subject's summaries)");
    notClosedTold_ = true;
    return;
  }
  // A continuation line is taken as description even if its words look like a file's.
  if (lineClass == LineClass::OtherLine && MissedLayout(line, lineClass)) return;
  // Only remembered here, with the subject of this moment; nothing is said unless file lines
  // follow before the block ends.
  if (previous_ == LineClass::BlankLine && line.size() > list_format::kLongestHeader)
    banner_ = Banner{n, line.size(), subject_, subjectName_, 0};
}

void ListChecker::TotalsLine(std::int64_t n) {
  if (firstTotalsLine_ == 0) {
    firstTotalsLine_ = n;
    return;
  }
  Note(FindingKind::ExtraTotals, "another totals line (the first is line " + std::to_string(Shown(firstTotalsLine_)) +
                                     "): the lists show the bytes of the last one, and the new master list ends at "
                                     "the first");
}

void ListChecker::TextAfterTotals(std::int64_t, LineClass lineClass, const ListTables& tables) {
  // Further totals lines have their own finding from TotalsLine, and an empty line is no loss.
  if (lineClass == LineClass::BlankLine || lineClass == LineClass::TotalsLine) return;
  std::string text = "line after the totals line (line " + std::to_string(Shown(firstTotalsLine_)) +
                     "): the new master list ends there and leaves it out";
  if (IsFileLine(lineClass))
    text += ", though the reader counts the file";
  else if (lineClass == LineClass::SubjectHeader)
    text += ", though the reader counts it as subject " + std::to_string(tables.totals.subjectCount);
  Note(FindingKind::TextAfterTotals, std::move(text));
}

void ListChecker::CloseBanner() {
  // Needs an open banner. It is taken out first so that the line being handled can open another.
  const Banner banner = std::move(*banner_);
  banner_.reset();
  // A long line with no files under it is plain text and misleads nobody about a subject.
  if (banner.files == 0) return;
  const bool one = banner.files == 1;
  const std::string where =
      banner.subject >= 1 ? (one ? " counts under " : " count under ") + SubjectRef(banner.subject, banner.subjectName)
                          : (one ? " belongs to no subject" : " belong to no subject");
  // Reported on the banner's own line, which lies before the current one, so the log does not get
  // its findings in line order.
  Add(banner.line, FindingKind::Banner,
      std::to_string(banner.length) + "-character line between subjects is not a subject header (at most 33): its " +
          CountOf(banner.files, "file", "files") + where);
}

// A subject whose stored summaries do not count all its files, unless a finding right
// after its file lines has said so.
void ListChecker::EndSubject() {
  if (subject_ < 1 || subjectFiles_ == storedFiles_ || notClosedTold_) return;
  // Placed on the last file line, after which the empty line is missing, not on the header that
  // shows it.
  Add(lastFileLine_, FindingKind::Unclosed,
      Subject() + " ends here without an empty line after its last file line: " + StoredSummaries());
}

// Call it once, after the last line. What is still open is closed first, then come the findings on
// the whole list, and the layout last.
void ListChecker::Finish(const ListTables& tables) {
  if (banner_) CloseBanner();
  EndSubject();
  if (tables.totals.subjectCount == 0 && tables.totals.fileCount == 0)
    Add(0, FindingKind::NoSubjects, "no subject header and no file line: Catalox does not use this list");
  if (firstTotalsLine_ == 0 && !shortTotals_)
    Add(lineCount_, FindingKind::NoTotals,
        "no totals line (\"Files,\" in columns 1-14, \" Bytes In Database\" at its end): the lists show 0 "
        "bytes in the database");
  AddLayout();
}

// The list's layout, said first, and the lines it accounts for in one note under it.
void ListChecker::AddLayout() {
  if (laidOut_.lines == 0) return;
  // Goes in through AddHead and leaves groups_ alone; Findings and GroupsText take these lines
  // from laidOut_ instead.
  log_.AddHead({0, Severity::Warning,
                "most file lines are laid out otherwise than the reader reads them: " + LayoutText(layout_) +
                    " (the reader needs the name in columns 1-12, the size right-aligned in 13-21 or \"OFFLINE\" in "
                    "15-21, and the date as MM/DD/YY in 24-31)"});
  std::string text = CountOf(laidOut_.lines, "line", "lines") + " laid out so";
  if (laidOut_.lines > 1) text += ", from here to line " + std::to_string(laidOut_.lastLine);
  // With 339 lines of which 300 were not counted, the note ends "300 not counted as files, 39 read
  // with other sizes or dates". A part that is zero is left out.
  const std::int64_t counted = laidOut_.lines - laidOut_.notCounted;
  std::string parts;
  if (laidOut_.notCounted > 0) parts = CountOf(laidOut_.notCounted, "not counted as a file", "not counted as files");
  if (counted > 0)
    parts += (parts.empty() ? "" : ", ") +
             CountOf(counted, "read with another size or date", "read with other sizes or dates");
  log_.AddHead({laidOut_.firstLine, Severity::Note, text + ": " + parts}, laidOut_.lines);
}

bool ListChecker::InLayout(std::string_view line) const {
  // Without shared traits there is no layout to count lines under, so each problem is reported on
  // its own line.
  if (layout_.traits == 0) return false;
  const std::optional<FileFields> fields = ReadFileFields(line);
  if (!fields || (fields->sizeAfterDate && !layout_.otherOrder) || !LaidOutLine(line, *fields)) return false;
  const LineLayout own = LayoutOf(line, *fields);
  // A line without traits of its own is not explained by the layout either.
  return own.traits != 0 && layout_.Explains(own);
}

void ListChecker::Note(FindingKind kind, std::string text, bool laidOut) {
  Pending& p = pending_;
  p.kinds |= KindBit(kind);
  // The lowest kind in the order of the enumeration leads, not the one noted first. SayLine takes
  // the finding's group from it, so reordering FindingKind changes the summary.
  if (!p.first || kind < *p.first) p.first = kind;
  if (!p.text.empty()) p.text += "; ";
  p.text += text;
  // One problem outside the layout keeps this false for the rest of the line.
  p.laidOut = p.laidOut && laidOut;
}

void ListChecker::Note(const Finding& finding, bool laidOut) {
  Note(finding.kind, finding.text, laidOut);
  pending_.kinds |= finding.kinds;
}

// The line's problems in one finding, or counted under the list's layout.
void ListChecker::SayLine(std::int64_t n, bool counted) {
  Pending p = std::move(pending_);
  // A move leaves `first` and `kinds` set, so the reset is needed even when nothing was noted, and
  // before the early return.
  pending_ = Pending{};
  if (!p.first) return;
  const std::int64_t shown = Shown(n);
  if (p.laidOut) {
    if (laidOut_.lines++ == 0) laidOut_.firstLine = shown;
    laidOut_.lastLine = shown;
    if (!counted) ++laidOut_.notCounted;
    return;
  }
  // Counts once per line however many problems were joined, so a line with a duplicate name and a
  // bad date adds 1, to the group of its leading kind.
  ++groups_[static_cast<std::size_t>(GroupOf(*p.first))];
  log_.Add(shown, Finding{*p.first, std::move(p.text), p.kinds});
}

void ListChecker::Add(std::int64_t line, FindingKind kind, std::string text) {
  ++groups_[static_cast<std::size_t>(GroupOf(kind))];
  log_.Add(line == 0 ? 0 : Shown(line), Finding{kind, std::move(text)});
}

std::string ListChecker::GroupsText() const {
  // SayLine leaves laid-out lines out of groups_, so their number is set in a copy. Without
  // findings the text stays empty, and CheckList then drops the colon before it.
  std::array<std::int64_t, kFindingGroups> counts = groups_;
  counts[static_cast<std::size_t>(FindingGroup::Layout)] = laidOut_.lines;
  std::string text;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    if (counts[i] == 0) continue;
    if (!text.empty()) text += ", ";
    text += GroupCount(static_cast<FindingGroup>(i), counts[i]);
  }
  return text;
}

std::string ListChecker::Subject() const { return SubjectRef(subject_, subjectName_); }

std::string ListChecker::StoredSummaries() const {
  if (storedFiles_ == 0) return "its summaries are never stored (the bulletins show it without totals)";
  // Five files, an empty line, then two more files and a header: 7 - 5 gives "its last 2 files".
  return "its stored summaries leave out its last " + CountOf(subjectFiles_ - storedFiles_, "file", "files");
}

}  // namespace catalox
