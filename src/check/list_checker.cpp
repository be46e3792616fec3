#include "check/list_checker.h"

#include <algorithm>
#include <array>

#include "check/file_layout.h"
#include "check/report_text.h"
#include "listing/line_class.h"
#include "listing/subject_summary.h"
#include "model/text_layout.h"

namespace catalox {
namespace {

// The new master list does not copy the first eight lines of the list.
constexpr std::int64_t kHeadLines = 8;

bool IsWhitespace(char c) { return c == ' ' || c == '\t' || c == '\f'; }

// A line that holds something, and nothing but blanks, tabs and form feeds.
bool WhitespaceOnly(std::string_view line) {
  return !line.empty() && std::all_of(line.begin(), line.end(), IsWhitespace);
}

// "line of 3 blanks", "line of 1 form feed", "line of 2 blanks and 1 tab".
std::string WhitespaceLine(std::string_view line) {
  struct Kind {
    char c;
    std::string_view one;
    std::string_view many;
  };
  constexpr std::array<Kind, 3> kKinds = {{{' ', "blank", "blanks"}, {'\t', "tab", "tabs"}, {'\f', "form feed", "form feeds"}}};
  std::string text;
  for (const Kind& kind : kKinds) {
    const auto count = std::count(line.begin(), line.end(), kind.c);
    if (count == 0) continue;
    text += text.empty() ? "line of " : " and ";
    text += CountOf(count, kind.one, kind.many);
  }
  return text;
}

std::string SubjectRef(std::int32_t number, std::string_view name) {
  return "subject " + std::to_string(number) + " " + Quoted(name);
}

// The name of a file line: the first word of columns 1-12.
std::string_view FileName(std::string_view line) {
  const std::string_view name = TrimLeftBlanks(Columns(line, 1, 12));
  return name.substr(0, name.find_first_of(" \t"));
}

}  // namespace

void ListChecker::LineHandled(std::string_view line, LineClass lineClass, const PassProgress& progress,
                              const ListTables& tables) {
  const std::int64_t n = progress.lineCount;
  const bool whitespace = WhitespaceOnly(line);
  const std::int64_t findingsBefore = log_.Count();
  if (banner_) {
    if (IsFileLine(lineClass))
      ++banner_->files;
    else if (lineClass == LineClass::BlankLine || lineClass == LineClass::SubjectHeader ||
             lineClass == LineClass::TotalsLine)
      CloseBanner();
  }
  switch (lineClass) {
    case LineClass::SubjectHeader: HeaderLine(n, line, whitespace, tables); break;
    case LineClass::OnlineFile:
    case LineClass::OfflineFile: FileLine(n, line, lineClass, tables); break;
    case LineClass::BlankLine: BlankLine(progress, tables); break;
    case LineClass::TotalsLine: TotalsLine(n); break;
    case LineClass::ContinuationLine:
    case LineClass::OtherLine: OtherLine(n, line, lineClass, whitespace); break;
  }
  if (firstTotalsLine_ != 0 && n > firstTotalsLine_ && !whitespace) TextAfterTotals(n, lineClass, tables);
  // A file line read as it looks ends a run of findings: the runs shortened in the report
  // are stretches of the list where every file line has the same fault.
  if (IsFileLine(lineClass) && log_.Count() == findingsBefore) log_.BreakRun();
  if (IsFileLine(progress.previousClass)) {
    lastFileLine_ = n;
    notClosedTold_ = false;
  }
  previous_ = progress.previousClass;
  subjectFiles_ = progress.SubjectFiles();
  lineCount_ = n;
}

// Says why a header is not what it looks like, or what it leaves behind, then ends the
// subject before it and starts its own.
void ListChecker::HeaderLine(std::int64_t n, std::string_view line, bool whitespace, const ListTables& tables) {
  const std::int32_t number = tables.totals.subjectCount;
  const std::string header = "subject header " + std::to_string(number) + " " + Quoted(line);
  const bool afterFile = IsFileLine(previous_) && subject_ >= 1;
  if (n <= kHeadLines) {
    Add(n, FindingKind::HeadHeader,
        "line is read as " + header + " but stands among the first eight lines, which the new master list "
                                      "does not copy");
  } else if (std::optional<Finding> fault = MissedFileLayout(line, LineClass::SubjectHeader)) {
    Add(n, fault->kind, std::move(fault->text));
  } else if (whitespace && afterFile) {
    Add(n, FindingKind::WhitespaceAfterFile,
        WhitespaceLine(line) + " is not empty, so it does not close " + Subject() + ": it is read as subject header " +
            std::to_string(number));
    notClosedTold_ = true;
  } else if (whitespace) {
    Add(n, FindingKind::WhitespaceHeader, WhitespaceLine(line) + " is read as subject header " +
                                              std::to_string(number) + " (any line of 2 to 33 characters is one)");
  } else if (afterFile) {
    Add(n, FindingKind::HeaderAfterFile,
        header + " directly follows a file line: no empty line closes " + Subject() + ", so " + StoredSummaries());
    notClosedTold_ = true;
  } else if (previous_ == LineClass::SubjectHeader && n - 1 > kHeadLines) {
    Add(n, FindingKind::HeaderAfterHeader,
        header + " directly follows the header of " + Subject() + ", which gets no file lines");
  }
  EndSubject();
  subject_ = number;
  subjectName_ = line;
  storedFiles_ = 0;
  lastFileLine_ = 0;
  notClosedTold_ = false;
}

void ListChecker::FileLine(std::int64_t n, std::string_view line, LineClass lineClass, const ListTables& tables) {
  const bool noSubject = tables.totals.subjectCount == 0;
  if (n <= kHeadLines)
    Add(n, FindingKind::HeadFile,
        std::string("file line among the first eight lines: the new master list does not copy it") +
            (noSubject ? ", and it belongs to no subject" : ""));
  else if (noSubject)
    Add(n, FindingKind::LooseFile,
        "file line before the first subject header: it counts in the totals but belongs to no subject");
  const std::string_view name = FileName(line);
  if (const std::uint32_t first = names_.FirstLine(name, n))
    Add(n, FindingKind::Duplicate,
        "file name " + Quoted(name) + " stands on line " + std::to_string(first) + " too: both are counted");
  if (lineClass != LineClass::OnlineFile) return;
  if (std::optional<Finding> size = MisreadSize(line)) Add(n, size->kind, std::move(size->text));
  if (std::optional<Finding> date = UploadDateFault(line, today_)) Add(n, date->kind, std::move(date->text));
}

// Notes how many of the subject's files its stored summaries count: the reader stores
// them when an empty line comes right after a file line.
void ListChecker::BlankLine(const PassProgress& progress, const ListTables& tables) {
  if (subject_ < 1 || progress.SubjectFiles() == storedFiles_) return;
  const SubjectEntry& entry = tables.subjects[static_cast<std::size_t>(subject_ - 1)];
  if (OnlineSummary(entry) == OnlineSummary(progress.subjectOnline, progress.subjectBytes) &&
      OfflineSummary(entry) == OfflineSummary(progress.subjectOffline))
    storedFiles_ = progress.SubjectFiles();
}

void ListChecker::OtherLine(std::int64_t n, std::string_view line, LineClass lineClass, bool whitespace) {
  if (whitespace) {
    if (!IsFileLine(previous_) || subject_ < 1) return;
    const std::string text = WhitespaceLine(line) + " is not empty, so it does not close " + Subject();
    if (lineClass == LineClass::ContinuationLine) {
      Add(n, FindingKind::WhitespaceAfterFile, text + ": it is read as a description line");
      return;
    }
    Add(n, FindingKind::WhitespaceAfterFile,
        text + " (only an empty line right after a file line stores a subject's summaries)");
    notClosedTold_ = true;
    return;
  }
  if (lineClass == LineClass::OtherLine) {
    if (std::optional<Finding> fault = MissedFileLayout(line, lineClass)) {
      Add(n, fault->kind, std::move(fault->text));
      return;
    }
  }
  if (previous_ == LineClass::BlankLine && line.size() > 33) banner_ = Banner{n, line.size(), subject_, subjectName_, 0};
}

void ListChecker::TotalsLine(std::int64_t n) {
  if (firstTotalsLine_ == 0) {
    firstTotalsLine_ = n;
    return;
  }
  Add(n, FindingKind::ExtraTotals,
      "another totals line (the first is line " + std::to_string(firstTotalsLine_) +
          "): the lists show the bytes of the last one, and the new master list ends at the first");
}

void ListChecker::TextAfterTotals(std::int64_t n, LineClass lineClass, const ListTables& tables) {
  if (lineClass == LineClass::BlankLine || lineClass == LineClass::TotalsLine) return;
  std::string text = "line after the totals line (line " + std::to_string(firstTotalsLine_) +
                     "): the new master list ends there and leaves it out";
  if (IsFileLine(lineClass))
    text += ", though the reader counts the file";
  else if (lineClass == LineClass::SubjectHeader)
    text += ", though the reader counts it as subject " + std::to_string(tables.totals.subjectCount);
  Add(n, FindingKind::TextAfterTotals, std::move(text));
}

void ListChecker::CloseBanner() {
  const Banner banner = std::move(*banner_);
  banner_.reset();
  if (banner.files == 0) return;
  const bool one = banner.files == 1;
  const std::string where = banner.subject >= 1
                                ? (one ? " counts under " : " count under ") + SubjectRef(banner.subject, banner.subjectName)
                                : (one ? " belongs to no subject" : " belong to no subject");
  Add(banner.line, FindingKind::Banner,
      std::to_string(banner.length) + "-character line between subjects is not a subject header (at most 33): its " +
          CountOf(banner.files, "file", "files") + where);
}

// A subject whose stored summaries do not count all its files, unless a finding right
// after its file lines has said so.
void ListChecker::EndSubject() {
  if (subject_ < 1 || subjectFiles_ == storedFiles_ || notClosedTold_) return;
  Add(lastFileLine_, FindingKind::Unclosed,
      Subject() + " ends here without an empty line after its last file line: " + StoredSummaries());
}

void ListChecker::Finish(const ListTables& tables) {
  if (banner_) CloseBanner();
  EndSubject();
  if (tables.totals.subjectCount == 0 && tables.totals.fileCount == 0)
    Add(0, FindingKind::NoSubjects, "no subject header and no file line: Catalox does not use this list");
  if (firstTotalsLine_ == 0)
    Add(lineCount_, FindingKind::NoTotals,
        "no totals line (\"Files,\" in columns 1-14, \" Bytes In Database\" at its end): the lists show 0 "
        "bytes in the database");
}

void ListChecker::Add(std::int64_t line, FindingKind kind, std::string text) {
  log_.Add(line, Finding{kind, std::move(text)});
}

std::string ListChecker::Subject() const { return SubjectRef(subject_, subjectName_); }

std::string ListChecker::StoredSummaries() const {
  if (storedFiles_ == 0) return "its summaries are never stored (the bulletins show it without totals)";
  return "its stored summaries leave out its last " + CountOf(subjectFiles_ - storedFiles_, "file", "files");
}

}  // namespace catalox
