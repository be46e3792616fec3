/*
 * Explains in one sentence why a line that looks like a file entry is not read as one, and finds
 * sizes and dates that the reader takes differently from how they are written. MissedFileLayout
 * works on the fields that ReadFileFields found by words and compares them with the columns the
 * reader needs. The name, date and size checks each add clauses to one Clauses object, which
 * becomes a single Finding with a main kind and a bit for each kind involved. MisreadSize and
 * UploadDateFault work from the line's columns instead and return the first fault they meet.
 */
#include "check/file_layout.h"

#include <string>
#include <vector>

#include "check/report_text.h"
#include "listing/line_class.h"
#include "listing/list_format.h"
#include "model/dates.h"
#include "model/number_format.h"
#include "model/text_layout.h"

namespace catalox {
namespace {

constexpr std::string_view kNotCounted = "line is not counted as a file: ";
constexpr std::string_view kOrderNeeded = "the reader needs the name, the size and the date in that order";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string ColumnsText(const LinePiece& piece) {
  return "columns " + std::to_string(piece.first) + "-" + std::to_string(piece.last);
}

// A hint for a line whose columns are out of place: the reader counts a tab as one column.
std::string TabHint(std::string_view line) {
  return line.find('\t') == std::string_view::npos ? "" : " (a tab counts as one column)";
}

// The problems of one line, each a clause of the finding's one sentence.
class Clauses {
 public:
  // The finding's kind is the lowest in FindingKind's order, whatever the order of the calls,
  // while the text keeps the order of the calls. Reordering the enumeration therefore changes
  // which kind a line with several problems is reported under.
  void Add(FindingKind kind, std::string text) {
    kinds_ |= KindBit(kind);
    if (!first_ || kind < *first_) first_ = kind;
    if (!text_.empty()) text_ += "; ";
    text_ += text;
  }
  // A problem that another clause already tells: part of the finding's key only.
  void Also(FindingKind kind) { kinds_ |= KindBit(kind); }
  // Also leaves first_ unset, so a kind noted that way does not make a finding by itself; an Add
  // must go with it.
  bool Empty() const { return !first_; }
  // Only for use when Empty is false, since first_ is read without a test.
  Finding Take(std::string_view lead) { return {*first_, std::string(lead) + text_, kinds_}; }

 private:
  std::optional<FindingKind> first_;
  std::uint64_t kinds_ = 0;
  std::string text_;
};

// "date "10-03-91" is written with "-" and stands in columns 22-29": a field and what it
// does otherwise, in one clause.
std::string FieldClause(std::string_view subject, const std::vector<std::string>& parts, std::string_view need) {
  std::string text(subject);
  for (std::size_t i = 0; i < parts.size(); ++i) text += (i == 0 ? " " : " and ") + parts[i];
  return text + " (" + std::string(need) + ")";
}

// The test is on the line's columns, not on the name, so an indent can cause the problem:
// "ABCDEFGH.TXT" starting in column 3 has its "." at index 8 of the name, which is column 11.
void NameProblem(std::string_view line, const FileFields& fields, Clauses& clauses) {
  if (Columns(line, 1, 9).find('.') != std::string_view::npos) return;
  const LinePiece& name = fields.name;
  const std::size_t dot = name.text.find('.');
  if (dot == std::string_view::npos) {
    clauses.Add(FindingKind::NameDot,
                "name " + QuotedVisible(name.text) + " has no \".\" (the reader needs one in columns 1-9)");
    return;
  }
  clauses.Add(FindingKind::NameDot, "name " + QuotedVisible(name.text) + " has its \".\" in column " +
                                        std::to_string(name.first + dot) + " (the reader needs it in columns 1-9)");
}

// Rebuilds the date as MM/DD/YY, so that one written in another form can be tested for validity:
// 3, 7 and 1991 give "03/07/91".
std::string TwoDigitDate(const DateWord& date) {
  const auto two = [](int v) {
    return std::string{static_cast<char>('0' + v / 10 % 10), static_cast<char>('0' + v % 10)};
  };
  return two(date.month) + "/" + two(date.day) + "/" + two(date.year % 100);
}

void DateProblem(std::string_view line, const FileFields& fields, Clauses& clauses) {
  const DateWord& date = fields.date;
  const std::string subject = "date " + QuotedVisible(date.text);
  const bool invalid = DateToDayNumber(TwoDigitDate(date)) == kInvalidDay;
  const std::string invalidPart = "is not a valid date";
  // Handled first because a date with a month's name has no firstSeparator, which the column tests
  // below rely on.
  if (date.monthName) {
    std::vector<std::string> parts = {"is written with the month's name"};
    if (invalid) parts.push_back(invalidPart);
    clauses.Add(FindingKind::DateForm, FieldClause(subject, parts, "the reader needs MM/DD/YY in columns 24-31"));
    return;
  }
  // Indexes 25 and 28 are columns 26 and 29. With a "/" in both, neither the separator nor the
  // place is reported, and only the date's validity is left to check.
  const bool slashes = line.size() > 28 && line[25] == '/' && line[28] == '/';
  // The search starts just behind the first separator, and the result is an index into the date's
  // text. For "3/10/91" from column 25 the first separator is in column 26 and the second at index
  // 4, so 25 + 4 = 29 and the date counts as placed although its month has one digit.
  const std::size_t second = date.text.find(date.separator, date.firstSeparator - date.first + 1);
  const bool placed = date.firstSeparator == 26 && date.first + second == 29;
  std::vector<std::string> parts;
  std::optional<FindingKind> kind;
  if (!slashes && date.separator != '/') {
    parts.push_back("is written with \"" + std::string(1, date.separator) + "\"");
    kind = FindingKind::DateSeparator;
  }
  if (!slashes && !placed) {
    parts.push_back("stands in " + ColumnsText(date));
    // A wrong separator keeps the lead when the columns are wrong too; DateColumns is then added
    // with Also further down.
    if (!kind) kind = FindingKind::DateColumns;
  }
  // No kind means the form is acceptable, so an invalid date becomes the main problem here instead
  // of a part of another clause.
  if (!kind) {
    if (invalid) clauses.Add(FindingKind::InvalidDate, subject + " " + invalidPart);
    return;
  }
  if (invalid) parts.push_back(invalidPart);
  std::string need = "the reader needs \"/\" in columns 26 and 29";
  if (*kind == FindingKind::DateColumns)
    need = "the reader needs MM/DD/YY in columns 24-31, \"/\" in columns 26 and 29";
  else if (!placed)
    need += " of 24-31";
  std::string text = FieldClause(subject, parts, need);
  if (!placed) text += TabHint(line);
  clauses.Add(*kind, text);
  if (!placed && *kind == FindingKind::DateSeparator) clauses.Also(FindingKind::DateColumns);
  if (invalid) clauses.Also(FindingKind::InvalidDate);
}

void OfflineProblem(std::string_view line, const FileFields& fields, Clauses& clauses) {
  const SizeWord& word = fields.size;
  const bool exact = word.text == "OFFLINE";
  // Also true for the exact word, so it really tells "OFFLINE" in any case from another spelling
  // such as "OFF-LINE".
  const bool capitalsOnly = EqualFold(word.text, "OFFLINE");
  const bool placed = !fields.sizeAfterDate && word.first == 15 && word.last == 21;
  std::vector<std::string> parts;
  if (!exact) parts.push_back(capitalsOnly ? "is not in capitals" : "is not \"OFFLINE\"");
  if (fields.sizeAfterDate) {
    parts.push_back("stands after the date");
    clauses.Add(FindingKind::FieldOrder, FieldClause(QuotedVisible(word.text), parts, kOrderNeeded));
    if (!exact) clauses.Also(FindingKind::OfflineWord);
    return;
  }
  // Columns are given only for the seven-letter word. "OFF-LINE" has eight characters and cannot
  // fit columns 15-21, so its spelling is reported alone.
  if (!placed && capitalsOnly) parts.push_back("stands in " + ColumnsText(word));
  if (parts.empty()) return;
  std::string need = "the reader needs \"OFFLINE\" in columns 15-21";
  if (exact) need = "the reader needs it in columns 15-21";
  if (!capitalsOnly) need = "the reader needs \"OFFLINE\", in capitals, in columns 15-21";
  std::string text = FieldClause(QuotedVisible(word.text), parts, need);
  if (!placed && capitalsOnly) text += TabHint(line);
  // The spelling outranks the place: "offline" in the wrong columns is an OfflineWord finding,
  // with OfflineColumns added to its key below.
  clauses.Add(exact ? FindingKind::OfflineColumns : FindingKind::OfflineWord, text);
  if (!exact && !placed && capitalsOnly) clauses.Also(FindingKind::OfflineColumns);
}

void SizeProblem(std::string_view line, const FileFields& fields, Clauses& clauses) {
  const SizeWord& size = fields.size;
  // A size may stand anywhere within columns 13-21 without being reported; it need not end in
  // column 21. After the date its columns are not judged, as the order is already the problem.
  const bool misplaced = !fields.sizeAfterDate && (size.first < 13 || size.last > 21);
  const bool zero = size.value == 0;
  const bool separated = size.separator != 0;
  std::vector<std::string> parts;
  if (separated) parts.push_back("is written with a thousands separator");
  if (zero) parts.push_back("is 0");
  if (misplaced) parts.push_back("stands in " + ColumnsText(size));
  if (fields.sizeAfterDate) parts.push_back("stands after the date");
  if (parts.empty()) return;
  std::string need;
  FindingKind kind = FindingKind::SizeSeparator;
  // One kind leads, in the order of these branches: field order, zero, columns, separator. The
  // last branch is reached only when a separator is the sole problem, and it tells what the reader
  // would make of the text.
  if (fields.sizeAfterDate) {
    need = kOrderNeeded;
    kind = FindingKind::FieldOrder;
  } else if (zero) {
    need = misplaced ? "the reader needs a size above 0 in columns 13-21, or \"OFFLINE\" in columns 15-21"
                     : "the reader needs a size above 0, or \"OFFLINE\" in columns 15-21";
    kind = FindingKind::SizeZero;
  } else if (misplaced) {
    need = separated ? "the reader needs plain digits in columns 13-21" : "the reader needs it in columns 13-21";
    kind = FindingKind::SizeMisplaced;
  } else {
    need = "the reader would count " + CountOf(RoundHalfEven(NumberReadFrom(size.text)), "byte", "bytes");
  }
  std::string text = FieldClause("size " + QuotedVisible(size.text), parts, need);
  if (misplaced) text += TabHint(line);
  clauses.Add(kind, text);
  // The other problems of the clause are part of the finding's key.
  if (separated) clauses.Also(FindingKind::SizeSeparator);
  // These calls may name the kind just added; setting its bit a second time changes nothing.
  if (misplaced) clauses.Also(FindingKind::SizeMisplaced);
}

// A word of a line and the columns it stands in (from 1), starting at index `at`.
LinePiece WordAt(std::string_view line, std::size_t at) {
  std::size_t end = at;
  while (end < line.size() && !IsBlank(line[end])) ++end;
  // The index behind the word equals the column of its last character counted from 1: a word of 9
  // characters at index 13 stands in columns 14-22.
  return {at + 1, end, line.substr(at, end - at)};
}

// Looser than the grouping rule of ReadFileFields: "12,34" passes here and is reported as having a
// separator, while "12K" fails and is reported as not a number.
bool SizeLike(std::string_view word) {
  if (word.empty() || !IsDigit(word.front()) || !IsDigit(word.back())) return false;
  return word.find_first_not_of("0123456789,.'") == std::string_view::npos;
}

bool AllDigits(std::string_view word) {
  return !word.empty() && word.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

// Lines of other classes give nothing, and neither do lines whose words do not read as a name, a
// size and a date.
std::optional<Finding> MissedFileLayout(std::string_view line, LineClass lineClass) {
  if (lineClass != LineClass::OtherLine && lineClass != LineClass::SubjectHeader) return std::nullopt;
  const std::optional<FileFields> fields = ReadFileFields(line);
  if (!fields) return std::nullopt;
  return MissedFileLayout(line, lineClass, *fields);
}

// For a caller that has the fields already; the class is not checked here, only whether it is a
// subject header.
std::optional<Finding> MissedFileLayout(std::string_view line, LineClass lineClass, const FileFields& fields) {
  Clauses clauses;
  const bool header = lineClass == LineClass::SubjectHeader;
  const std::string length = std::to_string(line.size());
  if (header)
    clauses.Add(FindingKind::ShortLine,
                "file line of " + length + " characters is read as a subject header (a file line has at least 35)");
  NameProblem(line, fields, clauses);
  // A header's length is told in its opening clause, so it is not given twice.
  if (!header && line.size() < list_format::kShortestFileLine)
    clauses.Add(FindingKind::ShortLine, "it has " + length + " characters (the reader needs at least 35)");
  DateProblem(line, fields, clauses);
  if (fields.size.offline)
    OfflineProblem(line, fields, clauses);
  else
    SizeProblem(line, fields, clauses);
  // Fields can be read from a line that has none of these problems; Take must not be reached then.
  if (clauses.Empty()) return std::nullopt;
  return clauses.Take(header ? "" : kNotCounted);
}

// Looks for the first word that begins in columns 13-21 and follows it to its end, even past
// column 21. The tests go from separator to form to length, so a size with a separator that also
// runs too far is reported for the separator only. Blank columns give nothing.
std::optional<Finding> MisreadSize(std::string_view line) {
  const std::size_t offset = Columns(line, 13, 21).find_first_not_of(" \t");
  if (offset == std::string_view::npos) return std::nullopt;
  // The offset counts from column 13, index 12 of the line: an offset of 3 is index 15, column 16.
  const LinePiece size = WordAt(line, list_format::kNameWidth + offset);
  const std::string counted = CountOf(FileLineSize(line), "byte", "bytes");
  if (SizeLike(size.text) && !AllDigits(size.text))
    return Finding{
        FindingKind::SizeSeparator,
        "size " + QuotedVisible(size.text) + " is written with a thousands separator: the reader counts " + counted};
  if (!AllDigits(size.text))
    return Finding{FindingKind::SizeForm,
                   "size " + QuotedVisible(size.text) + " is not a number of bytes: the reader counts " + counted};
  if (size.last > 21)
    return Finding{
        FindingKind::SizeCut,
        "size " + QuotedVisible(size.text) + " runs past column 21: the reader reads columns 13-21 and counts " + counted};
  return std::nullopt;
}

std::optional<Finding> UploadDateFault(std::string_view line, std::int32_t todayDay) {
  const std::string_view date = Columns(line, 24, 31);
  // Index 31 is column 32, directly behind the date. This test comes first because the cut date
  // can be valid by itself: "10/03/1991" from column 24 is read as "10/03/19".
  if (line.size() > 31 && IsDigit(line[31])) {
    // The word's last column is 33 in that example, and 33 - 23 gives the 10 characters of the
    // date as written.
    const std::string_view written = line.substr(23, WordAt(line, 31).last - 23);
    return Finding{FindingKind::DateLong,
                   "date " + QuotedVisible(written) + " runs past column 31: the reader reads only " + QuotedVisible(date)};
  }
  const std::int32_t day = FileLineDay(line);
  if (day == kInvalidDay)
    return Finding{FindingKind::InvalidDate,
                   "date " + QuotedVisible(date) + " is not a valid date: the file is counted but is never a recent upload"};
  // Tomorrow's date is still accepted: with today as day 100, day 101 passes and day 102 is
  // reported.
  if (day > todayDay + 1)
    return Finding{FindingKind::FutureDate,
                   "date " + QuotedVisible(date) + " is later than tomorrow: the file is counted but is not a recent upload"};
  return std::nullopt;
}

}  // namespace catalox
